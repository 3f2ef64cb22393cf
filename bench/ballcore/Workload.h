#pragma once
// What the three contenders of the ball-core comparison share: the cases, the seeded start of
// every ball, the board as boxes, and what one run measured.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

/// The seed every workload is drawn from.
inline constexpr std::uint64_t kWorkloadSeed = 20261224;

/// splitmix64: small, fast and the same on every machine.
class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : m_state(seed) {}
  std::uint64_t next();
  /// Uniform in [lo, hi).
  float uniform(float lo, float hi);

 private:
  std::uint64_t m_state;
};

struct BallCase {
  bool volley = true;  // the game's firing cadence; otherwise all balls start at once
  bool dense = true;   // 11 x 12 bricks; otherwise every other row and column
  int balls = 100;
  int speed = 1;  // multiple of the base speed: units per fixed step
  std::string label() const;
};

/// The cases `make bench` runs, in the order printed.
std::vector<BallCase> allCases();

/// The level map of a case's board; every brick carries `value`.
std::string boardMapXml(const BallCase& c, int value);

/// A ball's start, in the board plane (x, z).
struct Launch {
  Vector2 position{0, 0};
  Vector2 direction{0, 1};
};

/// The saturated case's starts: along the launch line, aimed up the board.
std::vector<Launch> saturatedLaunches(int balls, std::uint64_t seed);

/// An axis-aligned or turned box of the board, in the board plane.
struct BoardBox {
  Vector2 center{0, 0};
  Vector2 halfExtents{0, 0};
  float angle = 0;     // radians, about the board's up axis
  int cell = -1;       // index among the cells, or -1 for a wall
  bool floor = false;  // the bottom wall, where a ball's flight ends
};

/// The balls that start flying at each fixed step (the game's cadence, taken from its run).
using LaunchSchedule = std::vector<std::vector<Launch>>;

struct RunResult {
  double seconds = 0;         // stepping only: set-up and bookkeeping left out
  long long flyingSteps = 0;  // ball-steps of balls in flight
  double distance = 0;        // flown by balls in flight
  long long hits = 0;         // numbers taken off cells
  int escaped = 0;            // balls that left the board
  int trapped = 0;            // balls stopped flying along an axis for ever
  std::vector<int> flyingPerStep;
  double nsPerFlyingStep() const {
    return flyingSteps ? seconds * 1e9 / static_cast<double>(flyingSteps) : 0;
  }
  /// Strikes per unit flown: the same however long a step is.
  double hitRate() const { return distance > 0 ? static_cast<double>(hits) / distance : 0; }
};
