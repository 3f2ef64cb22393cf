#include "engine/time/Time.h"

namespace {
struct Clock {
  double time = 0;
  double delta = 0;
  double unscaledTime = 0;
  double unscaledDelta = 0;
  double realtime = 0;
  double fixedTime = 0;
  double accumulator = 0;
  float scale = 1;
  int frame = 0;
  bool inFixed = false;
};
Clock g_clock;
}  // namespace

double Time::timeAsDouble() {
  return g_clock.inFixed ? g_clock.fixedTime : g_clock.time;
}
float Time::deltaTime() {
  return g_clock.inFixed ? kFixedDeltaTime : static_cast<float>(g_clock.delta);
}
float Time::unscaledDeltaTime() {
  return static_cast<float>(g_clock.unscaledDelta);
}
float Time::unscaledTime() {
  return static_cast<float>(g_clock.unscaledTime);
}
float Time::fixedDeltaTime() {
  return kFixedDeltaTime;
}
float Time::fixedTime() {
  return static_cast<float>(g_clock.fixedTime);
}
float Time::timeScale() {
  return g_clock.scale;
}
void Time::setTimeScale(float scale) {
  g_clock.scale = scale < 0 ? 0 : scale;
}
int Time::frameCount() {
  return g_clock.frame;
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(g_clock.realtime);
}
bool Time::inFixedTimeStep() {
  return g_clock.inFixed;
}

void Time::reset() {
  g_clock = Clock{};
}

void Time::beginFrame(double realSeconds, bool paused) {
  ++g_clock.frame;
  g_clock.realtime += realSeconds;
  const double unscaled = paused ? 0 : realSeconds;
  g_clock.unscaledDelta = unscaled;
  g_clock.unscaledTime += unscaled;
  g_clock.delta = unscaled * g_clock.scale;
  g_clock.time += g_clock.delta;
  g_clock.accumulator += g_clock.delta;
}

bool Time::enterFixedStep() {
  // A small tolerance keeps float noise from dropping a step at exact multiples.
  if (g_clock.accumulator + 1e-9 < kFixedDeltaTime) return false;
  g_clock.accumulator -= kFixedDeltaTime;
  g_clock.fixedTime += kFixedDeltaTime;
  g_clock.inFixed = true;
  return true;
}

void Time::leaveFixedStep() {
  g_clock.inFixed = false;
}
