#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"

namespace {
// World poses of the parents met during one refresh. Colliders share parents (the balls'
// list, the board's cell list), so a few recent entries spare most of the work.
class ParentPoses {
 public:
  // Composes the local poses from the root down; scale is lossy (no skew), as colliders use it.
  WorldPose of(const Transform& t) {
    const Vector3 euler = t.localEulerAngles();
    const glm::quat local =
        euler == Vector3(0) ? glm::quat(1, 0, 0, 0) : Transform::eulerToQuat(euler);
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

bool finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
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
  m_colliders.push_back(&collider);
  m_sources.emplace_back();
  m_dirty = true;
}

void PhysicsWorld::remove(Collider& collider) {
  const int slot = collider.m_slot;
  if (slot < 0) return;
  m_triggers.forget(collider);
  m_grid.remove(slot);
  const int last = static_cast<int>(m_colliders.size()) - 1;
  if (slot != last) {
    m_grid.renumber(last, slot);
    m_colliders[slot] = m_colliders[last];
    m_colliders[slot]->m_slot = slot;
    m_sources[slot] = m_sources[last];
  }
  m_colliders.pop_back();
  m_sources.pop_back();
  collider.m_slot = -1;
}

bool PhysicsWorld::ShapeSource::matches(const Transform& t, const std::array<float, 6>& now) const {
  if (length == 0 || now != settings) return false;
  int i = 0;
  for (const Transform* at = &t; at; at = at->parent(), ++i) {
    if (i >= length) return false;
    const Link& link = links[i];
    if (link.transform != at || link.version != at->version()) return false;
  }
  return i == length;
}

void PhysicsWorld::ShapeSource::record(const Transform& t, const std::array<float, 6>& now) {
  settings = now;
  length = 0;
  int i = 0;
  for (const Transform* at = &t; at; at = at->parent(), ++i) {
    if (i == kMaxLinks) return;
    links[i] = {at, at->version()};
  }
  length = i;
}

void PhysicsWorld::sync(bool triggersToo) {
  ParentPoses poses;
  for (size_t slot = 0; slot < m_colliders.size(); ++slot) {
    Collider* c = m_colliders[slot];
    if (c->isTrigger && !triggersToo) continue;
    const std::array<float, 6> settings = c->shapeSettings();
    if (m_sources[slot].matches(c->transform(), settings)) continue;
    ShapeSource& source = m_sources[slot];
    source.record(c->transform(), settings);
    c->computeWorldShape(poses.of(c->transform()), c->m_shape);
    const Bounds& b = c->m_shape.bounds;
    if (finite(b.min) && finite(b.max)) {
      source.reportedInvalid = false;
      m_grid.update(static_cast<int>(slot), b);
      continue;
    }
    m_grid.remove(static_cast<int>(slot));
    if (!source.reportedInvalid)
      Debug::LogError("[physics] collider on \"" + c->gameObject()->name +
                      "\" has a position, rotation, scale or size that is not a number; it is left "
                      "out of the physics world until fixed");
    source.reportedInvalid = true;
  }
  m_grid.finishUpdates();
  m_dirty = false;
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
  m_grid.forSweep(origin, direction, radius, maxDistance, best, [&](int item) {
    Collider* c = m_colliders[item];
    if (c->isTrigger || !LayerMask::Contains(layerMask, c->gameObject()->layer)) return;
    SweepHit hit;
    if (!ShapeQueries::sweep(c->m_shape, origin, direction, radius, best, hit)) return;
    if (bestCollider && !(hit.distance < best)) return;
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
}

void PhysicsWorld::stepTriggers() {
  // FixedUpdate has just moved things.
  sync(true);
  // Handlers may move things too: then the next query refreshes again.
  if (m_triggers.step(*this)) m_dirty = true;
}
