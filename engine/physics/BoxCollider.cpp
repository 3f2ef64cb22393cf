/*
 * Builds an oriented box from rotation and scale alone, without the object's position.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

void BoxCollider::computeShapeApart(glm::quat rotation, Vector3 scale, WorldShape& out,
                                    Vector3& reach) const {
  out.kind = WorldShape::Kind::Box;
  out.center = rotation * (scale * center);
  out.axes = glm::mat3_cast(rotation);
  out.halfExtents = glm::abs(scale * size) * 0.5f;
  out.radius = 0;
  reach = Vector3(0);
  // A unit cube turned 45 degrees about y reaches about 0.707 along x and z.
  for (int axis = 0; axis < 3; ++axis) reach += glm::abs(out.axes[axis]) * out.halfExtents[axis];
}
