#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

void SphereCollider::computeWorldShape(const WorldPose& pose, WorldShape& out) const {
  out.kind = WorldShape::Kind::Sphere;
  out.center = pose.position + pose.rotation * (pose.scale * center);
  out.axes = glm::mat3(1.0f);
  const Vector3 s = glm::abs(pose.scale);
  out.radius = std::fabs(radius) * std::max({s.x, s.y, s.z});
  out.halfExtents = Vector3(out.radius);
  out.bounds = {out.center - out.halfExtents, out.center + out.halfExtents};
}
