#pragma once
// Trigger contacts: which pairs touch, and OnTriggerEnter once per new contact (internal to
// engine/physics).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

class Collider;
class Component;
class PhysicsWorld;

/// A contact is a pair (trigger, other collider on another object) that overlaps; it begins on
/// the first fixed step that finds the overlap and ends on the first that does not, or when
/// either collider leaves the world. Two triggers make one contact, owned by the one that
/// entered the world first. New contacts are notified after the whole pass, ordered by when
/// their owner entered the world (Collider::serial), then by when the other one did.
class TriggerContacts {
 public:
  /// One fixed step: refresh the contacts of every trigger in `world` (refreshed by the caller)
  /// and notify the new ones.
  /// Returns true when any component was notified.
  bool step(PhysicsWorld& world);
  /// Ends every contact of a collider that leaves the world.
  void forget(Collider& collider);

 private:
  void touch(Collider& trigger, Collider& other);
  // Ends the contacts `owner` no longer has; true while it still owns some.
  bool endStale(Collider& owner);
  bool dispatch();
  static void dropMirror(Collider& holder, const Collider* other);
  // Takes `owner` out of m_owners, the last one filling its place.
  void unlistOwner(Collider& owner);
  void notify(const Ref<Collider>& self, const Ref<Collider>& other);

  std::uint32_t m_step = 0;
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> m_events;
  std::vector<Ref<Component>> m_receivers;
  // Colliders owning at least one contact (Collider::m_ownerIndex).
  std::vector<Collider*> m_owners;
};
