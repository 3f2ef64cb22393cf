#include "engine/Engine.h"

void installEngineModules(Engine&) {}
