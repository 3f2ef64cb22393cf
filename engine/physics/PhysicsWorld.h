#pragma once
// The registry of colliders in play, their world shapes and the grid the queries use
// (internal to engine/physics; the game uses Physics and the collider components).
#include <bit>
#include <cstdint>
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
  /// A collider being destroyed: it leaves, and no one is told of its new contacts.
  void destroyed(Collider& collider);
  /// Colliders in play, in registration order (removal moves the last one into the gap).
  const std::vector<Collider*>& colliders() const { return m_colliders; }

  /// Something may have moved: the next query refreshes first.
  void markDirty() { m_dirty = true; }
  /// Refreshes the world shapes and the grid of the colliders whose transforms (parents
  /// included) told of a move, or whose settings changed, in registration order.
  void sync(bool triggersToo = true);
  /// Before a cast: casts never see triggers, so they may stay as they were (the trigger pass
  /// refreshes them each fixed step).
  void syncIfDirty() {
    if (m_dirty) sync(false);
  }
  /// Called by a transform that moved for the colliders of its object (a list through
  /// Collider::m_nextOnObject).
  void collidersMoved(Collider* first);
  /// A collider in play changed its settings or whether they are fixed.
  void settingsChanged(Collider& collider);
  /// The triggers in play as of the last full refresh, in registration order (moving
  /// colliders are not among them).
  const std::vector<Collider*>& triggers() const { return m_triggerList; }
  /// Calls `fn(mover, other)` for every moving collider with a valid shape as of the last full
  /// refresh and every collider of the grid it overlaps on a layer that meets its own, when
  /// one of the two is a trigger.
  template <class Fn>
  void forEachMoverOverlap(Fn&& fn);

  std::optional<RaycastHit> sweep(Vector3 origin, float radius, Vector3 direction,
                                  float maxDistance, int layerMask);
  /// Calls `fn(other)` for every collider in play overlapping `collider` (itself excluded) on a
  /// layer that meets the collider's, as
  /// of the last full refresh.
  template <class Fn>
  void forEachOverlap(const Collider& collider, Fn&& fn);

  /// One fixed step's trigger pass: refresh, find new contacts, notify.
  void stepTriggers();

  /// Counts changes to what the grid holds on the layers of `mask`: a collider placed, moved,
  /// resized, put on another layer or taken out. Equal counts mean nothing there changed.
  std::uint64_t placedChanges(int mask) const {
    // Each cast asks: only the mask's own layers are visited.
    std::uint64_t sum = 0;
    for (auto bits = static_cast<std::uint32_t>(mask); bits != 0; bits &= bits - 1)
      sum += m_placedChanges[static_cast<size_t>(std::countr_zero(bits))];
    return sum;
  }
  /// Calls `fn(collider)` for every collider the grid holds on a layer of `mask` (its layer as
  /// of its last refresh, as the grid's queries filter), in slot order.
  template <class Fn>
  void forEachPlaced(int mask, Fn&& fn) const {
    for (size_t slot = 0; slot < m_colliders.size(); ++slot)
      if (m_grid.holds(static_cast<int>(slot)) && LayerMask::Contains(mask, m_seen[slot].layer))
        fn(*m_colliders[slot]);
  }

  /// The layers whose colliders meet colliders on `layer`, as a mask.
  int collisionMask(int layer) const {
    return layer >= 0 && layer < LayerMask::kLayerCount ? m_collisionMasks[layer] : 0;
  }
  void setLayersMeet(int layer1, int layer2, bool meet);

 private:
  PhysicsWorld() = default;

  // What a collider's world shape was last computed from, beside the transform's move.
  struct Seen {
    std::array<unsigned char, Collider::kMaxSettingsBytes> settings{};
    // The object's layer as the grid holds it.
    int layer = 0;
    // Reported once that its shape is not a number: left out of every query until it is.
    bool reportedInvalid = false;
    // Which list of slots holds it (see m_watched).
    bool fixed = false;
    bool fixedTrigger = false;
    bool reportedUnannounced = false;
    // A moving collider: in no list of slots and not in the grid.
    bool moving = false;
  };
  void queue(Collider& collider);
  void placedChanged(int layer) {
    if (layer >= 0 && layer < LayerMask::kLayerCount) ++m_placedChanges[static_cast<size_t>(layer)];
  }
  void refresh(Collider& collider, class ParentPoses& poses);
  // Calls `fn(other)` for every collider of the grid overlapping `shape` on a layer that meets
  // `layer`, but those `skip(other)` passes over before any shape test.
  template <class Skip, class Fn>
  void forEachGridOverlap(const WorldShape& shape, int layer, Skip&& skip, Fn&& fn);
  // Puts a slot in the list its collider belongs to now, or takes it out of the one it is in.
  void list(int slot);
  void unlist(int slot);
  void checkFixedSettings();

  std::array<int, LayerMask::kLayerCount> m_collisionMasks = filledMasks();
  static std::array<int, LayerMask::kLayerCount> filledMasks() {
    std::array<int, LayerMask::kLayerCount> masks;
    masks.fill(LayerMask::kEverything);
    return masks;
  }
  std::array<std::uint64_t, LayerMask::kLayerCount> m_placedChanges{};
  std::vector<Collider*> m_colliders;
  std::vector<Seen> m_seen;
  // Ascending slots: the colliders whose settings are compared at each refresh, and the
  // triggers among those with fixed settings (the board's pass-through cells).
  std::vector<int> m_watched;
  std::vector<int> m_fixedTriggers;
  // Colliders waiting for a refresh (Collider::m_queued), and their slots in order.
  std::vector<Collider*> m_queued;
  std::vector<int> m_order;
  std::vector<Collider*> m_triggerList;
  // Moving colliders in play (Collider::m_moverIndex), with their layer and whether their shape
  // is a number as of their last refresh (Seen's, in one list for the trigger pass); removal
  // fills a gap with the last one.
  struct Mover {
    Collider* collider;
    int layer;
    bool valid;
  };
  std::vector<Mover> m_movers;
  BroadphaseGrid m_grid;
  TriggerContacts m_triggers;
  std::uint64_t m_nextSerial = 1;
  bool m_dirty = true;
};

template <class Fn>
void PhysicsWorld::forEachMoverOverlap(Fn&& fn) {
  // The colliders lie apart in memory, each a wait for the cache: a later one's trigger flag and
  // bounds are asked for while this one is tested.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < m_movers.size(); ++i) {
    if (i + kAhead < m_movers.size()) {
      const Collider* later = m_movers[i + kAhead].collider;
      __builtin_prefetch(&later->isTrigger);
      __builtin_prefetch(&later->worldShape().bounds);
    }
    const Mover& m = m_movers[i];
    if (!m.valid) continue;
    Collider* mover = m.collider;
    const bool trigger = mover->isTrigger;
    // Its layer as compared in this step's refresh or placement; two plain colliders make no
    // contact, so no shape test for them.
    forEachGridOverlap(
        mover->worldShape(), m.layer,
        [trigger](const Collider& other) { return !trigger && !other.isTrigger; },
        [&](Collider& other) { fn(*mover, other); });
  }
}

template <class Fn>
void PhysicsWorld::forEachOverlap(const Collider& collider, Fn&& fn) {
  forEachGridOverlap(
      collider.worldShape(), collider.gameObject()->layer,
      [&collider](const Collider& other) { return &other == &collider; }, fn);
}

template <class Skip, class Fn>
void PhysicsWorld::forEachGridOverlap(const WorldShape& shape, int layer, Skip&& skip, Fn&& fn) {
  const int meets = collisionMask(layer);
  m_grid.forBounds(shape.bounds, static_cast<std::uint32_t>(meets), [&](int item) {
    Collider* other = m_colliders[item];
    if (!LayerMask::Contains(meets, other->gameObject()->layer) || skip(*other)) return;
    // The grid has compared the bounds already.
    if (ShapeQueries::overlaps(shape, other->worldShape())) fn(*other);
  });
}
