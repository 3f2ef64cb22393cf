/*
 * Turns animator parameters into tint, glow, scale and offset. Each function returns a closure
 * that works out the look from the animator's clock, parameter values and times since they were
 * set. The closures keep no progress of their own, so setting a parameter again restarts its
 * effect.
 */
#include "scene/AnimatorLooks.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kSwitchSeconds = 0.25f;
constexpr float kBeamSeconds = 0.4f;

// 0 right after `name` was set, rising to 1 after `seconds`.
float progress(const Animator& a, const char* name, float seconds) {
  return std::clamp(a.timeSinceSet(name) / seconds, 0.0f, 1.0f);
}
}  // namespace

Animator::LookFunction AnimatorLooks::Warning() {
  return [](const Animator& a, AnimatorLook& look) {
    // Opacity swings between 0.35 and 1, and the glow follows it from about 0.1 to 0.3.
    look.tint.a = 0.35f + 0.65f * std::fabs(std::sin(a.clock() * 4.0f));
    look.glow = 0.3f * look.tint.a;
  };
}

Animator::LookFunction AnimatorLooks::SwitchBlock() {
  return [](const Animator& a, AnimatorLook& look) {
    // The latest event decides; a return to the pool leaves the block standing.
    const float sinceClose = std::min(a.timeSinceSet("Close"), a.timeSinceSet("Closed"));
    const float sinceOpen = std::min(a.timeSinceSet("Open"), a.timeSinceSet("Opened"));
    const bool returned =
        a.GetInteger("Return") == 1 && a.timeSinceSet("Return") < std::min(sinceClose, sinceOpen);
    // A close time this large counts as never closed, so a block that was only opened keeps its
    // plain look instead of rising from the sunk one.
    if (returned || sinceClose >= 1e8f) return;
    const bool closed = sinceClose < sinceOpen;
    const float t = std::clamp((closed ? sinceClose : sinceOpen) / kSwitchSeconds, 0.0f, 1.0f);
    // Halfway through either move sunk is 0.5: height 0.65, offset -0.175 and brightness 0.75.
    const float sunk = closed ? t : 1 - t;
    look.scale.y = 1 - 0.7f * sunk;
    look.offset.y = -0.35f * sunk;
    const float dim = 1 - 0.5f * sunk;
    look.tint = {dim, dim, dim, 1};
  };
}

Animator::LookFunction AnimatorLooks::Beam(const char* parameter) {
  // Only the pointer is captured, so the parameter's text must outlive the look, as a string
  // literal does.
  return [parameter](const Animator& a, AnimatorLook& look) {
    if (a.GetInteger(parameter) == 0) {
      look.visible = false;
      return;
    }
    const float t = progress(a, parameter, kBeamSeconds);
    look.visible = t < 1;
    // The fade starts slowly: at half time opacity is still 0.75, while the extra width has halved
    // to 1.25.
    look.tint.a = 1 - t * t;
    look.scale.x = look.scale.z = 1 + 0.5f * (1 - t);
  };
}

Animator::LookFunction AnimatorLooks::Chest() {
  return [](const Animator& a, AnimatorLook& look) {
    if (a.GetInteger("Open") != 1) return;
    const float t = progress(a, "Open", 0.4f);
    // The sine swells the chest to 1.3 times its size at half time and back; the glow falls from
    // 0.8 to 0.2 and stays there while Open is 1.
    look.scale *= 1 + 0.3f * std::sin(t * 3.14159265f);
    look.glow = 0.6f * (1 - t) + 0.2f;
  };
}

Animator::LookFunction AnimatorLooks::Core() {
  return [](const Animator& a, AnimatorLook& look) {
    if (a.GetInteger("Hit") != 1) return;
    const float t = progress(a, "Hit", 0.2f);
    // Glow and swell both reach nothing at t = 1, so Hit may stay 1 without showing.
    look.glow = 0.8f * (1 - t);
    look.scale *= 1 + 0.1f * (1 - t);
  };
}
