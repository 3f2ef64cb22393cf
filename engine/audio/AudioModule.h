#pragma once
// Keeps playing sources at the level their mixers are set to.
#include "engine/Engine.h"

class AudioModule : public EngineModule {
 public:
  void frameStep() override;
};
