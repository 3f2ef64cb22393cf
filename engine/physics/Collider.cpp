/*
 * Ties a collider's life cycle and settings to the physics world. Setters reach the world only
 * while the collider holds a slot there.
 */
#include "engine/physics/Collider.h"

#include <cassert>

#include "engine/physics/PhysicsWorld.h"

void Collider::settingsAt(const void* first, const void* end) {
  const auto* self = reinterpret_cast<const unsigned char*>(this);
  const auto* from = static_cast<const unsigned char*>(first);
  const auto* to = static_cast<const unsigned char*>(end);
  assert(from >= self && to > from && static_cast<std::size_t>(to - from) <= kMaxSettingsBytes);
  // Kept as an offset within the object, not a pointer, so a copy that takes it over reads its own
  // fields.
  m_settingsOffset = static_cast<std::uint16_t>(from - self);
  m_settingsBytes = static_cast<std::uint16_t>(to - from);
}

void Collider::setFixedSettings(bool fixed) {
  if (m_fixedSettings == fixed) return;
  m_fixedSettings = fixed;
  if (m_slot >= 0) PhysicsWorld::instance().settingsChanged(*this);
}

void Collider::setMoving(bool moving) {
  if (m_moving == moving) return;
  if (m_slot < 0) {
    m_moving = moving;
    return;
  }
  // The world picks its mover list or its grid by this flag, on leaving as on entering, so it
  // flips only between the two calls.
  PhysicsWorld& world = PhysicsWorld::instance();
  world.remove(*this);
  m_moving = moving;
  world.add(*this);
}

void Collider::settingsChanged() {
  if (m_slot >= 0) PhysicsWorld::instance().settingsChanged(*this);
}

void Collider::OnEnable() {
  PhysicsWorld::instance().add(*this);
}

void Collider::OnDisable() {
  PhysicsWorld::instance().remove(*this);
}

Collider::~Collider() {
  // One already out of the world may still be listed in a contact waiting to be told.
  if (m_slot >= 0 || m_inEvent) PhysicsWorld::instance().destroyed(*this);
}
