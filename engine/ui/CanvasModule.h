#pragma once
// Wakes the canvases to place themselves again when the screen or the scene's tree changed.
#include "engine/Engine.h"

/// Installed by installEngineModules. Between such changes a placed canvas sleeps.
class CanvasModule : public EngineModule {
 public:
  explicit CanvasModule(Scene& scene) : m_scene(scene) {}
  /// Before LateUpdate, so that the canvases woken place themselves in this frame.
  void frameStep() override;

 private:
  Scene& m_scene;
  unsigned long long m_screenVersion = 0;
  unsigned long long m_structureVersion = 0;
};
