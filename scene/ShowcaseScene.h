#pragma once
// The showcase stage "sencestage": a walled board of its own, far to the side of the level's
// board so that neither board's balls reach the other's cells, with the camera that films it
// for the skin window's picture.
class GameObject;

class ShowcaseScene {
 public:
  /// Where the stage stands in the world.
  static constexpr float kOffsetX = 200;
  /// Pixels of the camera's picture (3:4, the board's shape with a margin).
  static constexpr int kPictureWidth = 480;
  static constexpr int kPictureHeight = 640;
  /// Builds "sencestage" with its "buttleitemlist", "buttlelist", four walls, a floor and the
  /// camera "sencecamera" (inactive; the skin window turns it on while it shows) under `root`.
  static GameObject* Build(GameObject* root);
};
