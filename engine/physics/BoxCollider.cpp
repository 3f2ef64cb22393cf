#include "engine/physics/BoxCollider.h"

#include <cmath>

void BoxCollider::computeWorldShape(const WorldPose& pose, WorldShape& out) const {
  out.kind = WorldShape::Kind::Box;
  out.center = pose.position + pose.rotation * (pose.scale * center);
  out.axes = glm::mat3_cast(pose.rotation);
  out.halfExtents = glm::abs(pose.scale * size) * 0.5f;
  out.radius = 0;
  Vector3 reach(0);
  for (int axis = 0; axis < 3; ++axis) reach += glm::abs(out.axes[axis]) * out.halfExtents[axis];
  out.bounds = {out.center - reach, out.center + reach};
}
