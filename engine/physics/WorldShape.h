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

  /// Puts the shape at `at` with bounds reaching `reach` either side of it.
  void place(Vector3 at, Vector3 reach) {
    // Lane by lane: copied whole, the vectors went through the stack into loads that waited
    // for the stores, at every step of every moving ball.
    const Bounds b = boundsAround(at, reach);
    for (int i = 0; i < 3; ++i) {
      center[i] = at[i];
      bounds.min[i] = b.min[i];
      bounds.max[i] = b.max[i];
    }
  }
  static Bounds boundsAround(Vector3 at, Vector3 reach) { return {at - reach, at + reach}; }

  Vector3 toLocal(Vector3 world) const { return glm::transpose(axes) * (world - center); }
  Vector3 directionToLocal(Vector3 world) const { return glm::transpose(axes) * world; }
};
