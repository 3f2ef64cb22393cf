#pragma once
// The registry of colliders in play, their world shapes and the grid the queries use
// (internal to engine/physics; the game uses Physics and the collider components).
#include <optional>
#include <vector>

#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/physics/TriggerContacts.h"

class PhysicsWorld {
 public:
  static PhysicsWorld& instance();

  void add(Collider& collider);
  void remove(Collider& collider);
  /// Colliders in play, in registration order (removal moves the last one into the gap).
  const std::vector<Collider*>& colliders() const { return m_colliders; }

  /// Something may have moved: the next query refreshes first.
  void markDirty() { m_dirty = true; }
  /// Refreshes world shapes and the grid from the transforms.
  void sync();
  void syncIfDirty() {
    if (m_dirty) sync();
  }

  std::optional<RaycastHit> sweep(Vector3 origin, float radius, Vector3 direction,
                                  float maxDistance, int layerMask);
  /// Calls `fn(other)` for every collider in play overlapping `collider` (itself excluded).
  template <class Fn>
  void forEachOverlap(const Collider& collider, Fn&& fn);

  /// One fixed step's trigger pass: refresh, find new contacts, notify.
  void stepTriggers();

 private:
  PhysicsWorld() = default;

  std::vector<Collider*> m_colliders;
  BroadphaseGrid m_grid;
  TriggerContacts m_triggers;
  std::uint64_t m_nextSerial = 1;
  bool m_dirty = true;
};

template <class Fn>
void PhysicsWorld::forEachOverlap(const Collider& collider, Fn&& fn) {
  syncIfDirty();
  const WorldShape& shape = collider.worldShape();
  m_grid.forBounds(shape.bounds, [&](int item) {
    Collider* other = m_colliders[item];
    // The grid has compared the bounds already.
    if (other != &collider && ShapeQueries::overlaps(shape, other->worldShape())) fn(*other);
  });
}
