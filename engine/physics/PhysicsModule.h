#pragma once
// Steps the physics world with the frame: trigger contacts each fixed step.
#include "engine/Engine.h"

class PhysicsModule : public EngineModule {
 public:
  void fixedStep() override;
  void frameStep() override;
  void lateStep() override;
};
