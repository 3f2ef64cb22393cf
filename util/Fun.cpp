/*
 * Keeps one replaceable clock behind both time getters, next to stateless helpers that parse
 * colours, empty a parent object and format countdowns.
 */
#include "util/Fun.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace {
// Built on the first call, so a clock can be set even while another source file's statics are
// initialised.
Fun::Clock& clockSlot() {
  static Fun::Clock clock;
  return clock;
}
}  // namespace

Fun::DateTime Fun::Now() {
  const Clock& clock = clockSlot();
  return clock ? clock() : std::chrono::system_clock::now();
}

Fun::DateTime Fun::GetServerDate() {
  return Now();
}

void Fun::SetClock(Clock clock) {
  clockSlot() = std::move(clock);
}

Color Fun::StrToColor(std::string_view hexStr, float alpha) {
  std::uint32_t v = 0;
  const char* end = hexStr.data() + hexStr.size();
  const auto [ptr, ec] = std::from_chars(hexStr.data(), end, v, 16);
  // The whole text must parse: "#ff0000" stops at its first character and "1ffffffff" overflows 32
  // bits, so both give white.
  if (hexStr.empty() || ec != std::errc() || ptr != end) {
    Debug::LogError("[util] Fun: not a hex colour: \"" + std::string(hexStr) + "\"");
    return {1, 1, 1, alpha};
  }
  return {static_cast<float>((v >> 16) & 255) / 255.0f, static_cast<float>((v >> 8) & 255) / 255.0f,
          static_cast<float>(v & 255) / 255.0f, alpha};
}

void Fun::ClearChildObejct(GameObject* oList) {
  if (!oList) return;
  // Ends because each destroyed child leaves the list at once, which moves the next one to index
  // 0.
  while (oList->transform().childCount() > 0)
    GameObject::DestroyImmediate(oList->transform().GetChild(0)->gameObject());
}

std::string Fun::SecToFullTimeString1(int sec) {
  if (sec <= 0) return "";
  char text[32];
  const int hours = (sec % 86400) / 3600;
  const int minutes = (sec % 3600) / 60;
  if (sec < 86400) {
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours, minutes, sec % 60);
  } else {
    // Seconds are dropped here: 90061 gives "01d:01:01".
    std::snprintf(text, sizeof text, "%02dd:%02d:%02d", sec / 86400, hours, minutes);
  }
  return text;
}
