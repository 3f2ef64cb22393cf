#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsWorld.h"

void Collider::OnEnable() {
  PhysicsWorld::instance().add(*this);
}

void Collider::OnDisable() {
  PhysicsWorld::instance().remove(*this);
}

Collider::~Collider() {
  if (m_slot >= 0) PhysicsWorld::instance().remove(*this);
}
