#pragma once
// A collider's shape in world space, as the physics queries see it (internal to engine/physics).
#include <glm/mat3x3.hpp>

#include "engine/physics/Bounds.h"

struct WorldShape {
  enum class Kind { Box, Sphere };
  Kind kind = Kind::Box;
  /// World centre of the box or sphere.
  Vector3 center{0, 0, 0};
  /// Columns: the world directions of the box's local x, y and z axes (a pure rotation).
  glm::mat3 axes{1.0f};
  /// Box half sizes along `axes`, world units, never negative.
  Vector3 halfExtents{0, 0, 0};
  /// Sphere radius, world units.
  float radius = 0;
  Bounds bounds;

  /// Where a shape whose centre lies `offset` from its object's position, with bounds reaching
  /// `reach` either side of that centre, stands when the object is at `position`.
  struct Placement {
    Vector3 center;
    Bounds bounds;
  };
  static Placement placement(Vector3 position, Vector3 offset, Vector3 reach) {
    const Vector3 at = position + offset;
    return {at, {at - reach, at + reach}};
  }
  void place(const Placement& p) {
    center = p.center;
    bounds = p.bounds;
  }

  Vector3 toLocal(Vector3 world) const { return glm::transpose(axes) * (world - center); }
  Vector3 directionToLocal(Vector3 world) const { return glm::transpose(axes) * world; }
};
