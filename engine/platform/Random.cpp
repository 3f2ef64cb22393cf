/*
 * Draws numbers from four shared words that shift along by one at each call. A fixed seed is set
 * during static initialisation, so runs that never call InitState() repeat one sequence.
 */
#include "engine/platform/Random.h"

namespace {
std::uint32_t g_state[4];

void seed(std::uint32_t s) {
  // Spread the seed over the four words as a multiplicative generator would.
  g_state[0] = s;
  for (int i = 1; i < 4; ++i)
    g_state[i] = 1812433253u * (g_state[i - 1] ^ (g_state[i - 1] >> 30)) + i;
}

struct Seeder {
  Seeder() { seed(0x5eed1234u); }
} g_seeder;
}  // namespace

void Random::InitState(std::uint32_t s) {
  seed(s);
}

std::uint32_t Random::next() {
  std::uint32_t t = g_state[0] ^ (g_state[0] << 11);
  g_state[0] = g_state[1];
  g_state[1] = g_state[2];
  g_state[2] = g_state[3];
  g_state[3] = g_state[3] ^ (g_state[3] >> 19) ^ t ^ (t >> 8);
  return g_state[3];
}

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty range draws nothing, so the sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint32_t span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
  return minInclusive + static_cast<int>(next() % span);
}

float Random::value() {
  // 23 bits convert to float exactly, and both 0 and 1 can come out.
  return static_cast<float>(next() & 0x7fffff) / static_cast<float>(0x7fffff);
}

float Random::Range(float min, float max) {
  return min + (max - min) * value();
}
