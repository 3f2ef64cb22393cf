#pragma once
// The ball-skins list window and its row template "oneItem".
class GameObject;
class UIButtleCon;

class ButtleListScene {
 public:
  /// Builds the window (hidden) under the window root `windowRoot`.
  static UIButtleCon* Build(GameObject* windowRoot);
};
