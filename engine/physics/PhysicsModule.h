#pragma once
// Steps the physics world with the frame: trigger contacts each fixed step.
#include "engine/Engine.h"

/// Installed by installEngineModules.
class PhysicsModule : public EngineModule {
 public:
  /// Refreshes the colliders from their transforms and reports new trigger contacts.
  void fixedStep() override;
  /// Marks the world for a refresh before the next cast (the frame's passes may move things).
  void frameStep() override;
  void lateStep() override;
};
