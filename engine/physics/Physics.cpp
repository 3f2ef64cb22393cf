/*
 * Passes the static physics calls on to the one physics world, and leads from a hit to the object
 * its collider belongs to.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

GameObject* RaycastHit::gameObject() const {
  const Collider* c = collider.get();
  return c ? c->gameObject() : nullptr;
}

Transform* RaycastHit::transform() const {
  GameObject* go = gameObject();
  return go ? &go->transform() : nullptr;
}

std::optional<RaycastHit> Physics::SphereCast(Vector3 origin, float radius, Vector3 direction,
                                              float maxDistance, int layerMask) {
  return PhysicsWorld::instance().sweep(origin, radius, direction, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  // A ray is swept as a sphere of radius 0, so both casts share one path and its tie rule.
  return PhysicsWorld::instance().sweep(ray.origin, 0, ray.direction, maxDistance, layerMask);
}

void Physics::SyncTransforms() {
  PhysicsWorld::instance().sync();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  // The world records which layers meet, hence the negation; it sets both layers' masks, so
  // argument order is free.
  PhysicsWorld::instance().setLayersMeet(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // A `layer2` outside 0..31 is in no mask and reads as ignored.
  return !LayerMask::Contains(PhysicsWorld::instance().collisionMask(layer1), layer2);
}
