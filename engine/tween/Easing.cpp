/*
 * Turns linear progress into eased progress. Evaluate pins both ends to exactly 0 and 1, then
 * picks a formula. Quad, Cubic and Back get their Out form by mirroring the In form as 1 - in(1 -
 * t), while Bounce mirrors the other way round; their InOut forms go through inOut.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;
// The usual overshoot of the Back curves (about 10 %).
constexpr float kBack = 1.70158f;
// inOut halves the curve it is given, so the dip has to be about twice as deep, 20 %, to come out
// as 10 %.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas that meet at height 1: n equals d * d, so the first reaches 1 at t = 1 / d, and
// the second gives 0.25 + 0.75 at 2 / d.
float outBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// With inQuad and t = 0.75, in(0.5) is 0.25, so the result is 1 - 0.125 = 0.875.
float inOut(float t, float (*in)(float)) {
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}
float inQuad(float t) {
  return t * t;
}
float inCubic(float t) {
  return t * t * t;
}
float inBack(float t) {
  return t * t * ((kBack + 1) * t - kBack);
}
float inBackInOut(float t) {
  return t * t * ((kBackInOut + 1) * t - kBackInOut);
}
float inBounce(float t) {
  return 1 - outBounce(1 - t);
}
}  // namespace

float Easing::Evaluate(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(t * kPi)) / 2;
    case Ease::InQuad:
      return inQuad(t);
    case Ease::OutQuad:
      return 1 - inQuad(1 - t);
    case Ease::InOutQuad:
      return inOut(t, inQuad);
    case Ease::InCubic:
      return inCubic(t);
    case Ease::OutCubic:
      return 1 - inCubic(1 - t);
    case Ease::InOutCubic:
      return inOut(t, inCubic);
    case Ease::InBack:
      return inBack(t);
    case Ease::OutBack:
      return 1 - inBack(1 - t);
    case Ease::InOutBack:
      return inOut(t, inBackInOut);
    case Ease::InBounce:
      return inBounce(t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return inOut(t, inBounce);
  }
  return t;
}
