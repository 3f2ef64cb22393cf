#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

void Toggle::set(bool on, bool notify) {
  const bool changed = on != m_isOn;
  m_isOn = on;
  if (Graphic* check = graphic.get()) check->setEnabled(on);
  if (on && m_group) m_group->NotifyToggleOn(this);
  if (changed && notify) onValueChanged.Invoke(on);
}

void Toggle::setIsOn(bool on) {
  set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  set(on, false);
}

void Toggle::setGroup(ToggleGroup* group) {
  if (m_group) m_group->UnregisterToggle(this);
  m_group = group;
  if (group) {
    group->RegisterToggle(this);
    if (m_isOn) group->NotifyToggleOn(this);
  }
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  // In a group that must keep one toggle on, clicking the one that is on does nothing.
  if (m_isOn && m_group && !m_group->allowSwitchOff) return;
  setIsOn(!m_isOn);
}

void Toggle::OnEnable() {
  if (Graphic* check = graphic.get()) check->setEnabled(m_isOn);
}

void Toggle::OnDestroy() {
  if (m_group) m_group->UnregisterToggle(this);
}

void Toggle::remapReferences(const CloneMap& map) {
  Selectable::remapReferences(map);
  map.remap(graphic);
  // The copy joins the group: the copied one when the group came along, else the same one.
  Ref<ToggleGroup> group = m_group;
  map.remap(group);
  m_group = nullptr;
  setGroup(group.get());
}
