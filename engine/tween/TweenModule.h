#pragma once
// Steps the tweens once per frame, after timers and routines.
#include "engine/Engine.h"

/// Installed by installEngineModules.
class TweenModule : public EngineModule {
 public:
  /// A new engine starts without tweens; so does the one after it.
  TweenModule();
  ~TweenModule() override;
  /// Advances every playing tween by the frame's time.
  void frameStep() override;
};
