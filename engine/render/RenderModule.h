#pragma once
// Advances what moves by itself on screen: trails, particles, animator clocks, texture scrolls.
#include "engine/Engine.h"

/// Runs after LateUpdate on scaled time, so a paused game freezes its effects too.
class RenderModule : public EngineModule {
 public:
  void lateStep() override;
};
