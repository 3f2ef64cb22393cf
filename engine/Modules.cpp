#include "engine/Engine.h"
#include "engine/render/RenderModule.h"

void installEngineModules(Engine& engine) {
  engine.addModule(std::make_unique<RenderModule>());
}
