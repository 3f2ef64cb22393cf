#pragma once
// An on/off control; its check mark graphic shows while it is on.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

class ToggleGroup;

class Toggle : public Behaviour<Toggle, Selectable>, public IPointerClickHandler {
 public:
  /// The check mark: enabled while on.
  Ref<Graphic> graphic;
  /// Called with the new state whenever it changes.
  UiEvent<bool> onValueChanged;

  bool isOn() const { return m_isOn; }
  void setIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* group() const { return m_group.get(); }
  /// Joins `group` (null leaves the current one).
  void setGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& e) override;
  void OnEnable() override;
  void OnDestroy() override;
  void remapReferences(const CloneMap& map) override;

 private:
  void set(bool on, bool notify);

  bool m_isOn = true;
  Ref<ToggleGroup> m_group;
};
