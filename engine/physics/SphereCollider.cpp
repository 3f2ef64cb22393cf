/*
 * Builds a sphere's turned and scaled world shape, leaving the object's position out.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

void SphereCollider::computeShapeApart(glm::quat rotation, Vector3 scale, WorldShape& out,
                                       Vector3& reach) const {
  out.kind = WorldShape::Kind::Sphere;
  out.center = rotation * (scale * center);
  out.axes = glm::mat3(1.0f);
  const Vector3 s = glm::abs(scale);
  // Scale (-2, 1, 1) with radius 0.5 gives 1.
  out.radius = std::fabs(radius) * std::max({s.x, s.y, s.z});
  out.halfExtents = Vector3(out.radius);
  reach = out.halfExtents;
}
