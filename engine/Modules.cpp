#include "engine/Engine.h"
#include "engine/physics/PhysicsModule.h"

void installEngineModules(Engine& engine) {
  engine.addModule(std::make_unique<PhysicsModule>());
}
