/*
 * Keeps the group's toggle list free of duplicates and, when one toggle goes on, switches the
 * others off.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  for (const auto& t : m_toggles)
    if (t.get() == toggle) return;
  m_toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(m_toggles, [&](const Ref<Toggle>& t) { return !t || t.get() == toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  // Loops over a copy, so a toggle joining or leaving the group during setIsOn cannot invalidate
  // the iteration.
  for (const auto& t : std::vector<Ref<Toggle>>(m_toggles))
    if (Toggle* other = t.get(); other && other != toggle && other->isOn()) other->setIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(m_toggles.begin(), m_toggles.end(),
                     [](const Ref<Toggle>& t) { return t && t->isOn(); });
}
