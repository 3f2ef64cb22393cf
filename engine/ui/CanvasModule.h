#pragma once
// Places the canvases again when the screen changed or the tree changed at or above a canvas.
#include "engine/Engine.h"

/// Installed by installEngineModules. Between such changes canvases cost a frame nothing.
class CanvasModule : public EngineModule {
 public:
  explicit CanvasModule(Scene& scene) : m_scene(scene) {}
  /// Before LateUpdate and drawing, after the frame's input and game code.
  void frameStep() override;

 private:
  Scene& m_scene;
  unsigned long long m_screenVersion = 0;
  unsigned long long m_watchedStructureVersion = 0;
};
