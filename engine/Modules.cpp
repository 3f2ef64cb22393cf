/*
 * Adds the standard modules to a new engine. Modules sharing a step run in the order listed here,
 * so moving a line changes which of them sees the others' results.
 */
#include "engine/Engine.h"
#include "engine/audio/AudioModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/tween/TweenModule.h"
#include "engine/ui/CanvasModule.h"
#include "engine/ui/EventSystem.h"

void installEngineModules(Engine& engine) {
  engine.addModule(std::make_unique<PhysicsModule>());
  engine.addModule(std::make_unique<TweenModule>());
  engine.addModule(std::make_unique<RenderModule>());
  engine.addModule(std::make_unique<EventSystem>());
  engine.addModule(std::make_unique<CanvasModule>(engine.scene()));
  engine.addModule(std::make_unique<AudioModule>());
}
