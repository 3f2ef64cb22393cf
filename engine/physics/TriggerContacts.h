#pragma once
// Trigger contacts: which pairs touch, and OnTriggerEnter once per new contact (internal to
// engine/physics).
#include <cstdint>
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
  /// A collider being destroyed while its new contacts are being told: no one is told of it.
  void destroyed(Collider& collider);

 private:
  void touch(Collider& trigger, Collider& other);
  // Ends the contacts `owner` no longer has; true while it still owns some.
  bool endStale(Collider& owner);
  bool dispatch();
  void sortEvents();
  static void dropMirror(Collider& holder, const Collider* other);
  // Takes `owner` out of m_owners, the last one filling its place.
  void unlistOwner(Collider& owner);
  // Tells the components of `self` that override OnTriggerEnter; `other` is re-read after each
  // handler, as destroyed() may null it.
  void notify(Collider* self, Collider* const& other);

  // A new contact. Plain pointers: a collider listed here is marked (Collider::m_inEvent) and
  // destroyed() nulls its places, so no ref counts change per event.
  struct Event {
    Collider* owner;
    Collider* other;
  };
  std::uint32_t m_step = 0;
  std::vector<Event> m_events;
  // Kept only when an object has several receivers: one may destroy the next.
  std::vector<Ref<Component>> m_receivers;
  // Colliders owning at least one contact (Collider::m_ownerIndex).
  std::vector<Collider*> m_owners;
};
