#pragma once
// Steps the tweens once per frame, after timers and routines.
#include "engine/Engine.h"

class TweenModule : public EngineModule {
 public:
  /// A new engine starts without tweens; so does the one after it.
  TweenModule();
  ~TweenModule() override;
  void frameStep() override;
};
