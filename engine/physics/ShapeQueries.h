#pragma once
// Exact geometry of the physics queries: sphere and ray sweeps against boxes and spheres, and
// overlap tests between shapes. Pure functions of world shapes (internal to engine/physics).
#include "engine/physics/WorldShape.h"

/// Where a sweep first touches a shape.
struct SweepHit {
  /// Distance travelled by the sweep's centre to the first contact.
  float distance = 0;
  /// The contact point on the shape's surface.
  Vector3 point{0, 0, 0};
  /// Unit normal of the shape at the contact, pointing at the sweeping centre.
  Vector3 normal{0, 0, 0};
};

class ShapeQueries {
 public:
  /// A sphere of `radius` (0: a ray) moving from `origin` along the unit `direction` for at most
  /// `maxDistance`. Starting inside a shape (overlapping by more than a hair) ignores it; a sphere
  /// that starts touching a shape hits it at distance 0 only when it moves into it.
  static bool sweep(const WorldShape& shape, Vector3 origin, Vector3 direction, float radius,
                    float maxDistance, SweepHit& out);
  /// Narrows [t0, t1] along the line `origin` + t × `direction` to where it crosses the area
  /// from `lo` to `hi` on the ground (x and z). False when no part of it does.
  static bool clipToArea(Vector3 origin, Vector3 direction, const float (&lo)[2],
                         const float (&hi)[2], float& t0, float& t1);
  /// True when the shapes overlap; shapes that only touch do not.
  static bool overlaps(const WorldShape& a, const WorldShape& b);
  /// Slack within which a sphere counts as touching a surface, world units.
  static constexpr float kContactSlop = 1e-4f;
};
