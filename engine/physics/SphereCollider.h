#pragma once
// A sphere collider.
#include "engine/physics/Collider.h"

/// Sphere of `radius` around `center`, in the object's local space. The world radius is
/// `radius` times the largest absolute axis of the object's lossy scale.
class SphereCollider final : public Behaviour<SphereCollider, Collider> {
 public:
  /// Centre of the sphere, local units.
  Vector3 center{0, 0, 0};
  /// Radius, local units (scaled by the largest axis of the object's scale).
  float radius = 0.5f;

  SphereCollider() { settingsAt(&center, &radius + 1); }
  void computeShapeApart(glm::quat rotation, Vector3 scale, WorldShape& out,
                         Vector3& reach) const override;
};
