/*
 * Advances the clock: beginFrame once per frame, then enterFixedStep until it returns false, with
 * leaveFixedStep after each step. A 0.05 s frame at scale 1 gives two 0.02 s steps and carries
 * 0.01 s over.
 */
#include "engine/time/Time.h"

Time::Clock Time::s_clock;

void Time::setTimeScale(float scale) {
  s_clock.scale = scale < 0 ? 0 : scale;
}

void Time::reset() {
  s_clock = Clock{};
}

// While paused, the frame count and real time still advance.
void Time::beginFrame(double realSeconds, bool paused) {
  ++s_clock.frame;
  s_clock.realtime += realSeconds;
  const double unscaled = paused ? 0 : realSeconds;
  s_clock.unscaledDelta = unscaled;
  s_clock.unscaledTime += unscaled;
  s_clock.delta = unscaled * s_clock.scale;
  s_clock.time += s_clock.delta;
  s_clock.accumulator += s_clock.delta;
}

bool Time::enterFixedStep() {
  // A small tolerance keeps float noise from dropping a step at exact multiples.
  if (s_clock.accumulator + 1e-9 < kFixedDeltaTime) return false;
  s_clock.accumulator -= kFixedDeltaTime;
  s_clock.fixedTime += kFixedDeltaTime;
  s_clock.inFixed = true;
  return true;
}

void Time::leaveFixedStep() {
  s_clock.inFixed = false;
}
