#pragma once
// The consent window as the scene lays it out, under the window root.
class GameObject;
class UIGdprCon;

class ConsentScene {
 public:
  /// Builds "UIGdprCon" under `windowRoot`, hidden, with its two panels.
  static UIGdprCon* Build(GameObject* windowRoot);
};
