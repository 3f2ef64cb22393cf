#pragma once
// A box collider: an oriented box that turns and scales with its object.
#include "engine/physics/Collider.h"

/// Box of `size` around `center`, both in the object's local space. Rotation of the object
/// (and its parents) is honoured exactly; scale is the object's lossy scale along the box axes,
/// so a box under a rotated, non-uniformly scaled parent loses the skew.
class BoxCollider : public Behaviour<BoxCollider, Collider> {
 public:
  /// Centre of the box, local units.
  Vector3 center{0, 0, 0};
  /// Full size of the box along the object's local axes, local units.
  Vector3 size{1, 1, 1};

  BoxCollider() { settingsAt(&center, &size + 1); }
  void computeShapeApart(glm::quat rotation, Vector3 scale, WorldShape& out,
                         Vector3& reach) const override;
};
