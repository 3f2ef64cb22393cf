#pragma once
// Keeps at most one of its toggles on.
#include <vector>

#include "engine/core/Component.h"

class Toggle;

class ToggleGroup : public Behaviour<ToggleGroup> {
 public:
  /// Whether a click may turn the last toggle that is on off.
  bool allowSwitchOff = false;

  ToggleGroup() = default;
  /// A copy starts empty: its toggles join it as they are copied.
  ToggleGroup(const ToggleGroup& other) : Behaviour(other), allowSwitchOff(other.allowSwitchOff) {}

  /// Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle* toggle);
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  /// True when some toggle of the group is on.
  bool AnyTogglesOn() const;

 private:
  std::vector<Ref<Toggle>> m_toggles;
};
