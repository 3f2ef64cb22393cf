#pragma once
// Small helpers shared by the whole game: the clock, colours from hex text, clearing children,
// countdown texts. None of them keeps state, except the clock that tests may replace.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

class GameObject;
struct Sprite;

class Fun {
 public:
  /// A point in time; shown and compared in the device's local time zone.
  using DateTime = std::chrono::system_clock::time_point;
  using Clock = std::function<DateTime()>;

  /// The device's current date and time (or the clock set by `SetClock`).
  static DateTime Now();
  /// The same local time; there is no network time.
  static DateTime GetServerDate();
  /// Replaces the clock behind Now (tests, day changes); an empty function restores the device's.
  static void SetClock(Clock clock);

  /// "ff0000" -> red. Only the low 24 bits count; `alpha` is taken unchanged. Text that is not
  /// hexadecimal is reported and gives white.
  static Color StrToColor(std::string_view hexStr, float alpha);
  /// Destroys every child of `oList` at once, first to last; nothing when `oList` is null.
  static void ClearChildObejct(GameObject* oList);
  /// Countdown text: "" for sec <= 0, "hh:mm:ss" below a day, "ddd:hh:mm" from a day on.
  static std::string SecToFullTimeString1(int sec);

  // Interface helpers, defined in util/Fun_ui.cpp.
  /// The shipped picture at resource path `path`, without extension (for example
  /// "UI/image/gameui/daoju3"); null when there is none.
  static std::shared_ptr<const Sprite> GetSprite(const std::string& path);
  /// Multiplies the anchored y of `bObj` by the height of its window root (the root canvas's
  /// rectangle) / CanvasHeight; x and z stay.
  static void OnCheckAnchoredPosition(GameObject* bObj);
  /// Scale 0.85 on all axes when the screen's width / height is at least 0.7, else 1.
  static void OnCheckUIScale(GameObject* bUI);
};
