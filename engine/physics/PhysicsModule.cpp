#include "engine/physics/PhysicsModule.h"

#include "engine/physics/PhysicsWorld.h"

void PhysicsModule::fixedStep() {
  PhysicsWorld::instance().stepTriggers();
}

// Other passes may move colliders; queries after them refresh first.
void PhysicsModule::frameStep() {
  PhysicsWorld::instance().markDirty();
}
void PhysicsModule::lateStep() {
  PhysicsWorld::instance().markDirty();
}
