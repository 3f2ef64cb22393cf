/*
 * Times the bare position update by replaying the game's per-step ball counts over plain arrays.
 * The arrays are filled before the clock starts, so the timed part holds just the additions and
 * two keep() calls per step.
 */
#include "bench/ballcore/BareContender.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "bench/ballcore/Workload.h"

namespace {
// Keeps the compiler from dropping the moves whose results nobody reads.
void keep(const void* p) {
  asm volatile("" : : "g"(p) : "memory");
}
}  // namespace

double bareMoveNsPerStep(const std::vector<int>& flyingPerStep, int speed) {
  // The busiest step sizes the arrays: counts of 1, 3 and 2 need three balls and make six
  // ball-steps. An empty flight leaves them empty and returns 0.
  const int most =
      flyingPerStep.empty() ? 0 : *std::max_element(flyingPerStep.begin(), flyingPerStep.end());
  const size_t n = static_cast<size_t>(most);
  std::vector<float> x(n), z(n), dx(n), dz(n);
  SplitMix64 random(kWorkloadSeed);
  for (size_t i = 0; i < n; ++i) {
    x[i] = random.uniform(-16, 16);
    z[i] = -21;
    const float angle = random.uniform(0.1f, 3.0f);
    dx[i] = std::cos(angle);
    dz[i] = std::sin(angle);
  }
  const float s = static_cast<float>(speed);
  long long steps = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int flying : flyingPerStep) {
    for (int i = 0; i < flying; ++i) {
      x[i] += dx[i] * s;
      z[i] += dz[i] * s;
    }
    keep(x.data());
    keep(z.data());
    steps += flying;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return steps ? seconds * 1e9 / static_cast<double>(steps) : 0;
}
