#pragma once
// Keeps a side wall's box running along z. A side wall is placed with the scale (length,
// height, thickness) like the top and bottom walls, but it is not rotated: turning it would
// give its faces normals a hair off the axes, and a ball flying exactly sideways must meet an
// exactly sideways wall. The box's size swaps length and thickness instead, whatever the scale.
#include "engine/core/GameObject.h"

class BoardWallShape : public Behaviour<BoardWallShape> {
 public:
  void Awake() override { fit(); }
  void FixedUpdate() override { fit(); }
  void LateUpdate() override { fit(); }
  /// Sizes the wall's box and look for its current scale.
  void fit();
};
