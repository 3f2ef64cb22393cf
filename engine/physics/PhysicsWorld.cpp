#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/Debug.h"

// World poses of the parents met during one refresh. Colliders share parents (the balls'
// list, the board's cell list), so a few recent entries spare most of the work.
class ParentPoses {
 public:
  // True when `t` has a parent whose world pose is exactly the identity (every zero +0): then
  // of(t) places t at its local position with any zero's sign made +0.
  bool underIdentity(const Transform& t) {
    const Transform* parent = t.parent();
    if (!parent) return false;
    const WorldPose up = parentPose(*parent);
    static const WorldPose kIdentity;
    return std::memcmp(&up.position, &kIdentity.position, sizeof up.position) == 0 &&
           std::memcmp(&up.rotation, &kIdentity.rotation, sizeof up.rotation) == 0 &&
           std::memcmp(&up.scale, &kIdentity.scale, sizeof up.scale) == 0;
  }

  // Composes the local poses from the root down; scale is lossy (no skew), as colliders use it.
  WorldPose of(const Transform& t) {
    const glm::quat local =
        t.localEulerAngles() == Vector3(0) ? glm::quat(1, 0, 0, 0) : t.localRotation();
    const Transform* parent = t.parent();
    if (!parent) return {t.localPosition(), local, t.localScale()};
    const WorldPose up = parentPose(*parent);
    return {up.position + up.rotation * (up.scale * t.localPosition()), up.rotation * local,
            up.scale * t.localScale()};
  }

 private:
  WorldPose parentPose(const Transform& parent) {
    for (const Entry& e : m_entries)
      if (e.transform == &parent) return e.pose;
    const WorldPose pose = of(parent);
    m_entries[m_next] = {&parent, pose};
    m_next = (m_next + 1) % kSize;
    return pose;
  }

  struct Entry {
    const Transform* transform = nullptr;
    WorldPose pose;
  };
  static constexpr int kSize = 8;
  Entry m_entries[kSize];
  int m_next = 0;
};

namespace {
bool finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// The mask bit a layer answers to (none out of range, as LayerMask::Contains).
std::uint32_t layerBit(int layer) {
  return layer >= 0 && layer < LayerMask::kLayerCount ? 1u << layer : 0u;
}
void insertSorted(std::vector<int>& slots, int slot) {
  slots.insert(std::lower_bound(slots.begin(), slots.end(), slot), slot);
}
void eraseSorted(std::vector<int>& slots, int slot) {
  const auto at = std::lower_bound(slots.begin(), slots.end(), slot);
  if (at != slots.end() && *at == slot) slots.erase(at);
}
}  // namespace

PhysicsWorld& PhysicsWorld::instance() {
  static PhysicsWorld world;
  return world;
}

void PhysicsWorld::add(Collider& collider) {
  if (collider.m_slot >= 0) return;
  collider.m_slot = static_cast<int>(m_colliders.size());
  collider.m_serial = m_nextSerial++;
  collider.m_placedByHand = false;
  Transform& t = collider.transform();
  collider.m_nextOnObject = t.m_colliders;
  t.m_colliders = &collider;
  m_colliders.push_back(&collider);
  m_seen.emplace_back();
  if (collider.m_moving) {
    m_seen.back().moving = true;
    collider.m_moverIndex = static_cast<int>(m_movers.size());
    // Out of the trigger pass until its first refresh.
    m_movers.push_back({&collider, 0, false});
  } else {
    list(collider.m_slot);
  }
  queue(collider);
  m_dirty = true;
}

void PhysicsWorld::list(int slot) {
  const Collider& c = *m_colliders[static_cast<size_t>(slot)];
  Seen& seen = m_seen[static_cast<size_t>(slot)];
  if (seen.moving) return;
  seen.fixed = c.m_fixedSettings;
  seen.fixedTrigger = c.m_fixedSettings && c.isTrigger;
  if (!seen.fixed)
    insertSorted(m_watched, slot);
  else if (seen.fixedTrigger)
    insertSorted(m_fixedTriggers, slot);
}

void PhysicsWorld::unlist(int slot) {
  const Seen& seen = m_seen[static_cast<size_t>(slot)];
  if (seen.moving) return;
  if (!seen.fixed)
    eraseSorted(m_watched, slot);
  else if (seen.fixedTrigger)
    eraseSorted(m_fixedTriggers, slot);
}

void PhysicsWorld::settingsChanged(Collider& collider) {
  unlist(collider.m_slot);
  list(collider.m_slot);
  queue(collider);
  m_dirty = true;
}

void PhysicsWorld::remove(Collider& collider) {
  const int slot = collider.m_slot;
  if (slot < 0) return;
  collider.m_placement.placeable = false;
  m_triggers.forget(collider);
  if (collider.m_moving) {
    const size_t at = static_cast<size_t>(collider.m_moverIndex);
    m_movers[at] = m_movers.back();
    m_movers[at].collider->m_moverIndex = static_cast<int>(at);
    m_movers.pop_back();
    collider.m_moverIndex = -1;
  } else {
    m_grid.remove(slot);
    placedChanged(m_seen[static_cast<size_t>(slot)].layer);
    std::erase(m_triggerList, &collider);
  }
  for (Collider** at = &collider.transform().m_colliders; *at; at = &(*at)->m_nextOnObject)
    if (*at == &collider) {
      *at = collider.m_nextOnObject;
      break;
    }
  collider.m_nextOnObject = nullptr;
  if (collider.m_queued) {
    collider.m_queued = false;
    std::erase(m_queued, &collider);
  }
  unlist(slot);
  const int last = static_cast<int>(m_colliders.size()) - 1;
  if (slot != last) {
    unlist(last);
    m_grid.renumber(last, slot);
    m_colliders[slot] = m_colliders[last];
    m_colliders[slot]->m_slot = slot;
    m_seen[slot] = m_seen[last];
    list(slot);
  }
  m_colliders.pop_back();
  m_seen.pop_back();
  collider.m_slot = -1;
}

void PhysicsWorld::destroyed(Collider& collider) {
  remove(collider);
  if (collider.m_inEvent) m_triggers.destroyed(collider);
}

void PhysicsWorld::queue(Collider& collider) {
  if (collider.m_queued) return;
  collider.m_queued = true;
  m_queued.push_back(&collider);
}

void PhysicsWorld::collidersMoved(Collider* first) {
  for (Collider* c = first; c; c = c->m_nextOnObject) queue(*c);
}

void PhysicsWorld::sync(bool triggersToo) {
#ifndef NDEBUG
  checkFixedSettings();
#endif
  // Sizes, centres and layers are plain fields: a change shows only by comparing, except where
  // they are fixed. Triggers are listed in registration order, both kinds merged.
  if (triggersToo) m_triggerList.clear();
  size_t nextFixed = 0;
  const auto fixedTriggersBefore = [&](int slot) {
    for (; nextFixed < m_fixedTriggers.size() && m_fixedTriggers[nextFixed] < slot; ++nextFixed)
      m_triggerList.push_back(m_colliders[static_cast<size_t>(m_fixedTriggers[nextFixed])]);
  };
  for (const int slot : m_watched) {
    Collider* c = m_colliders[static_cast<size_t>(slot)];
    if (c->isTrigger) {
      if (!triggersToo) continue;
      fixedTriggersBefore(slot);
      m_triggerList.push_back(c);
    }
    if (c->m_queued) continue;
    const Seen& seen = m_seen[static_cast<size_t>(slot)];
    // Bitwise: cheaper than comparing floats, and a changed zero's sign only refreshes again.
    if (!Collider::sameSettingBytes(c->settings(), seen.settings.data(), c->m_settingsBytes) ||
        c->gameObject()->layer != seen.layer)
      queue(*c);
  }
  if (triggersToo) {
    fixedTriggersBefore(static_cast<int>(m_colliders.size()));
    for (const Mover& m : m_movers)
      // One placed by hand had its settings and layer compared then.
      if (Collider* c = m.collider; !std::exchange(c->m_placedByHand, false) && !c->m_queued) {
        const Seen& seen = m_seen[static_cast<size_t>(c->m_slot)];
        if (!Collider::sameSettingBytes(c->settings(), seen.settings.data(), c->m_settingsBytes) ||
            c->gameObject()->layer != seen.layer)
          queue(*c);
      }
  }
  // In registration order, as the grid's buckets keep the order items arrive in. Casts see
  // neither triggers nor moving colliders: those wait for the trigger pass.
  m_order.clear();
  for (Collider* c : m_queued)
    if (triggersToo || (!c->isTrigger && !c->m_moving)) m_order.push_back(c->m_slot);
  std::sort(m_order.begin(), m_order.end());
  if (!m_order.empty()) {
    // Its table of recent parents is worth filling only when something is to be placed.
    ParentPoses poses;
    for (int slot : m_order) refresh(*m_colliders[static_cast<size_t>(slot)], poses);
  }
  std::erase_if(m_queued, [](const Collider* c) { return !c->m_queued; });
  m_grid.finishUpdates();
  m_dirty = false;
}

void PhysicsWorld::checkFixedSettings() {
  for (size_t slot = 0; slot < m_colliders.size(); ++slot) {
    Collider* c = m_colliders[slot];
    Seen& seen = m_seen[slot];
    if (!seen.fixed || c->m_queued) continue;
    if (Collider::sameSettingBytes(c->settings(), seen.settings.data(), c->m_settingsBytes) &&
        c->gameObject()->layer == seen.layer && c->isTrigger == seen.fixedTrigger)
      continue;
    if (!seen.reportedUnannounced)
      Debug::LogError("[physics] collider on \"" + c->gameObject()->name +
                      "\" has fixed settings but its size, centre, trigger flag or layer "
                      "changed without settingsChanged()");
    seen.reportedUnannounced = true;
    settingsChanged(*c);
  }
}

void PhysicsWorld::refresh(Collider& c, ParentPoses& poses) {
  c.m_queued = false;
  const size_t slot = static_cast<size_t>(c.m_slot);
  Seen& seen = m_seen[slot];
  std::memcpy(seen.settings.data(), c.settings(), c.m_settingsBytes);
  if (!seen.moving) placedChanged(seen.layer);
  seen.layer = c.gameObject()->layer;
  if (!seen.moving) placedChanged(seen.layer);
  const Transform& t = c.transform();
  const WorldPose pose = poses.of(t);
  Vector3 reach;
  c.computeShapeApart(pose.rotation, pose.scale, c.m_shape, reach);
  if (seen.moving) {
    // A later move of the parent queues the next refresh, and placeMover waits for it.
    Collider::MoverPlacement& p = c.m_placement;
    p.placeable = poses.underIdentity(t) && t.parent()->worldIsIdentity();
    p.layer = seen.layer;
    std::memcpy(p.settings.data(), seen.settings.data(), c.m_settingsBytes);
    p.offset = c.m_shape.center;
    p.reach = reach;
  }
  c.m_shape.place(pose.position + c.m_shape.center, reach);
  // Placed: a move of this transform or of a parent tells again.
  for (Transform* t = &c.transform(); t && t->m_shapesStale; t = t->parent()) {
    t->m_shapesStale = false;
    t->freshened();
  }
  const Bounds& b = c.m_shape.bounds;
  const bool valid = finite(b.min) && finite(b.max);
  if (seen.moving) m_movers[static_cast<size_t>(c.m_moverIndex)] = {&c, seen.layer, valid};
  if (valid) {
    seen.reportedInvalid = false;
    if (!seen.moving) m_grid.update(c.m_slot, b, layerBit(seen.layer));
    return;
  }
  if (!seen.moving) m_grid.remove(c.m_slot);
  c.m_placement.placeable = false;
  if (!seen.reportedInvalid)
    Debug::LogError("[physics] collider on \"" + c.gameObject()->name +
                    "\" has a position, rotation, scale or size that is not a number; it is left "
                    "out of the physics world until fixed");
  seen.reportedInvalid = true;
}

std::optional<RaycastHit> PhysicsWorld::sweep(Vector3 origin, float radius, Vector3 direction,
                                              float maxDistance, int layerMask) {
  const float length = glm::length(direction);
  if (!(length > 1e-12f) || !finite(origin) || !finite(direction) || !(maxDistance >= 0))
    return std::nullopt;
  direction /= length;
  radius = std::fmax(radius, 0.0f);
  syncIfDirty();
  float best = maxDistance;
  Collider* bestCollider = nullptr;
  SweepHit bestHit;
  m_grid.forSweep(origin, direction, radius, maxDistance, best,
                  static_cast<std::uint32_t>(layerMask), [&](int item) {
                    Collider* c = m_colliders[item];
                    if (c->isTrigger || !LayerMask::Contains(layerMask, c->gameObject()->layer))
                      return;
                    SweepHit hit;
                    if (!ShapeQueries::sweep(c->m_shape, origin, direction, radius, best, hit))
                      return;
                    if (bestCollider && !(hit.distance < best) &&
                        !(hit.distance == best && c->m_serial < bestCollider->m_serial))
                      return;
                    best = hit.distance;
                    bestCollider = c;
                    bestHit = hit;
                  });
  if (!bestCollider) return std::nullopt;
  return RaycastHit{bestHit.point, bestHit.normal, bestHit.distance, Ref<Collider>(bestCollider)};
}

void PhysicsWorld::setLayersMeet(int layer1, int layer2, bool meet) {
  const auto valid = [](int layer) { return layer >= 0 && layer < LayerMask::kLayerCount; };
  if (!valid(layer1) || !valid(layer2)) {
    Debug::LogError("[physics] IgnoreLayerCollision: no layer " +
                    std::to_string(valid(layer1) ? layer2 : layer1));
    return;
  }
  const auto set = [meet](int& mask, int layer) {
    mask = meet ? (mask | (1 << layer)) : (mask & ~(1 << layer));
  };
  set(m_collisionMasks[layer1], layer2);
  set(m_collisionMasks[layer2], layer1);
  // Colliders that ignore their own layer gather in crowds (a volley's balls).
  std::uint32_t crowds = 0;
  for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
    if (!LayerMask::Contains(m_collisionMasks[layer], layer)) crowds |= layerBit(layer);
  m_grid.setCrowdLayers(crowds);
}

void PhysicsWorld::stepTriggers() {
  // FixedUpdate has just moved things.
  sync(true);
  // Handlers may move things too: then the next query refreshes again.
  if (m_triggers.step(*this)) m_dirty = true;
}
