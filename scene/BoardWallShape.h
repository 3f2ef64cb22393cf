#pragma once
// Keeps a side wall's box running along z. A side wall is placed with the scale (length,
// height, thickness) like the top and bottom walls, but it is not rotated: turning it would
// give its faces normals a hair off the axes, and a ball flying exactly sideways must meet an
// exactly sideways wall. The box's size swaps length and thickness instead, whatever the scale.
#include "engine/core/GameObject.h"

class BoxCollider;

class BoardWallShape : public Behaviour<BoardWallShape> {
 public:
  BoardWallShape() = default;
  // A copy finds its own box and look.
  BoardWallShape(const BoardWallShape& other) : Behaviour<BoardWallShape>(other) {}

  void Awake() override;
  /// Fitted before the physics step and before drawing; then asleep until the wall's
  /// transform changes.
  void FixedUpdate() override { settle(); }
  void LateUpdate() override { settle(); }
  void OnDestroy() override;
  /// Sizes the wall's box and look for its current scale.
  void fit();

 private:
  void settle();
  // The box and look found for the scene's structure version `version`.
  unsigned long long m_version = 0;
  BoxCollider* m_box = nullptr;
  Transform* m_look = nullptr;
};
