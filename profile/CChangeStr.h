#pragma once
// The save file's scrambler: the text as Latin-1 bytes, each XORed with one fixed mask.
// Applying it twice gives the text back, so one routine serves both directions.
#include <cstdint>
#include <string>

class CChangeStr {
 public:
  /// NOTE: never change this value: files written with another mask no longer load.
  static constexpr uint8_t kMask = 0x5A;

  /// Scrambles text before it is written (UTF-8 in, UTF-8 out).
  static std::string jja(const std::string& text);
  /// Unscrambles text read from the file; the same operation as `jja`.
  static std::string jje(const std::string& text);
};
