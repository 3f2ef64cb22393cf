#pragma once
// The engine's seedable random numbers (xorshift128). Deterministic for a given seed.
#include <cstdint>

class Random {
 public:
  static void InitState(std::uint32_t seed);
  /// Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [min, max].
  static float Range(float min, float max);
  /// Float in [0, 1].
  static float value();
  static std::uint32_t next();
};
