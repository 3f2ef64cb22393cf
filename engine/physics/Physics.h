#pragma once
// Physics queries against the enabled box and sphere colliders of the scene.
#include <limits>
#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"

/// Casts see non-trigger colliders whose object's layer is in the mask. A collider the cast
/// starts inside (overlapping by more than ShapeQueries::kContactSlop) is ignored, as usual for
/// casts; a sphere that starts touching a collider hits it at distance 0 only when it moves
/// into it, so a ball that has just bounced off a surface leaves it freely. Equal distances go
/// to the collider found first, which is deterministic for a given scene.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  /// Every layer but "Ignore Raycast".
  static constexpr int kDefaultRaycastLayers = ~(1 << 2);

  /// Sweeps a sphere of `radius` from `origin` along `direction` (any length but zero) for up to
  /// `maxDistance`; the nearest hit, if any. Exact against boxes (faces, edges, corners) and
  /// spheres. Of colliders hit at exactly the same distance, the one with the lowest
  /// Collider::serial().
  static std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                              float maxDistance = kInfinity,
                                              int layerMask = kDefaultRaycastLayers);
  /// The nearest hit of a ray; colliders containing the ray's origin are ignored.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                           int layerMask = kDefaultRaycastLayers);
  /// Refreshes every collider's world shape from its transform now. Needed only when colliders
  /// moved and a query in the same pass must see them (each fixed step and each new pass of the
  /// frame refresh by themselves).
  static void SyncTransforms();

  /// Stops (or restarts) trigger contacts between colliders on layers `layer1` and `layer2`;
  /// such pairs are passed over before any shape test. Every pair of layers meets unless told
  /// otherwise. Casts are unaffected: their masks choose what they see.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  /// True when contacts between the two layers are off.
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};
