#pragma once
// The instructions window as the scene lays it out, under the window root.
class GameObject;
class UIShuoMingCon;

class InstructionsScene {
 public:
  /// Builds "UIShuoMingCon" under `windowRoot`, hidden, with its row template and two pages.
  static UIShuoMingCon* Build(GameObject* windowRoot);
};
