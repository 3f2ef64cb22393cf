#pragma once
// The settings window as the scene lays it out, under the window root.
class GameObject;
class UISetupUI;

class SettingsScene {
 public:
  /// Builds "UISetupUI" under `windowRoot`, hidden, with its indexed controls.
  static UISetupUI* Build(GameObject* windowRoot);
};
