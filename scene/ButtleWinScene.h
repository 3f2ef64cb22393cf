#pragma once
// The skin window: the showcase's picture, the skin's name, stars and ability, the buy/use and
// try buttons.
class GameObject;
class UIButtleWinCon;

class ButtleWinScene {
 public:
  /// Builds the window (hidden) under the window root `windowRoot`.
  static UIButtleWinCon* Build(GameObject* windowRoot);
};
