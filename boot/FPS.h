#pragma once
// The frame-rate meter: averages frames per second over 0.5 s intervals and hands each
// average to the player's frame-rate recorder. Its text is drawn only while `showFps` is set.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Text;

class FPS : public Behaviour<FPS> {
 public:
  static constexpr float fUpdateInterval = 0.5f;
  bool showFps = false;
  /// The last average, frames per second.
  float fFps = 0;
  /// Where the text is drawn (set by the scene); hidden while `showFps` is clear.
  Ref<Text> label;

  void Update() override;
  /// "FPS:<average> , Pools:0 ".
  std::string text() const;

 private:
  void showText();

  float m_timeLeft = fUpdateInterval;
  float m_accum = 0;
  int m_frames = 0;
};
