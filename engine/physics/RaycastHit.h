#pragma once
// What a physics query found.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class Collider;

/// The nearest contact of a cast.
struct RaycastHit {
  /// Contact point on the collider's surface, world space.
  Vector3 point{0, 0, 0};
  /// Unit surface normal at the contact, pointing back at the cast: for a sphere cast, the
  /// direction from `point` to the sphere's centre at contact (on a box corner or edge too).
  Vector3 normal{0, 0, 0};
  /// Distance the cast's origin travelled to the contact.
  float distance = 0;
  /// The collider hit; null once it has been destroyed.
  Ref<Collider> collider;

  /// The hit collider's object, or null.
  GameObject* gameObject() const;
  /// The hit collider's transform, or null.
  Transform* transform() const;
};
