#pragma once
// The showcase stage "sencestage": a walled board of its own, far to the side of the level's
// board so that neither board's balls reach the other's cells.
class GameObject;

class ShowcaseScene {
 public:
  /// Where the stage stands in the world.
  static constexpr float kOffsetX = 200;
  /// Builds "sencestage" with its "buttleitemlist", "buttlelist" and four walls under `root`.
  static GameObject* Build(GameObject* root);
};
