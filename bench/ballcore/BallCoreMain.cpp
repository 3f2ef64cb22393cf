// The ball core side by side with Box2D and the bare move, on the same seeded workloads:
// one ratio line per case, the frame costs and the allocations of steady flight.
//   bench_ballcore [--reps N]   every case, N repetitions (at least 7 by default)
//   bench_ballcore --smoke      one short repetition; fails only on the validity gates
//   bench_ballcore --only TEXT  only the lines whose label holds TEXT ("saturated", "frame")
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/ballcore/BareContender.h"
#include "bench/ballcore/Box2dContender.h"
#include "bench/ballcore/GameContender.h"
#include "bench/ballcore/Workload.h"

namespace {

// Large enough that no brick breaks: the work stays the same from the first step to the last.
constexpr int kCellValue = 9999999;
constexpr int kIdlePoolBalls = 1000;
constexpr double kHitRateTolerance = 0.10;

struct Options {
  int reps = 7;
  bool smoke = false;
  int frames = 2000;
  std::string only;
  bool wants(const std::string& label) const {
    return only.empty() || label.find(only) != std::string::npos;
  }
};

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The volley's aim, drawn from the stated seed: up the board, clear of the steep edges.
float volleyAngle(std::uint64_t seed) {
  SplitMix64 random(seed);
  return random.uniform(-60, 60);
}

// Runs a case and prints its lines; false when a validity gate failed.
bool runCase(const BallCase& c, const Options& options) {
  std::vector<double> ours, box2d, bare, oursHits, box2dHits;
  long long flyingSteps = 0;
  int escaped = 0, trapped = 0;
  for (int rep = 0; rep < options.reps; ++rep) {
    // Each repetition draws its own balls from the seed, so the hit rates rest on many flights.
    const std::uint64_t seed = kWorkloadSeed + static_cast<std::uint64_t>(rep);
    LaunchSchedule schedule;
    GameContender game(c, kCellValue);
    const RunResult o = game.run(volleyAngle(seed), saturatedLaunches(c.balls, seed), schedule);
    const RunResult b = Box2dContender(game.board(), kCellValue, c.speed).run(schedule);
    ours.push_back(o.nsPerFlyingStep());
    box2d.push_back(b.nsPerFlyingStep());
    bare.push_back(bareMoveNsPerStep(o.flyingPerStep, c.speed));
    oursHits.push_back(o.hitRate());
    box2dHits.push_back(b.hitRate());
    flyingSteps += o.flyingSteps;
    escaped += o.escaped + b.escaped;
    trapped += b.trapped;
  }
  const double o = median(ours), b = median(box2d), m = median(bare);
  // Medians of the repetitions' rates: one long chaotic flight does not outweigh the rest.
  const double ho = median(oursHits), hb = median(box2dHits);
  std::printf("ratio %s box2d/ours=%.2f ours/bare=%.1f hits_ours=%.3f hits_box2d=%.3f escaped=%d\n",
              c.label().c_str(), o > 0 ? b / o : 0, m > 0 ? o / m : 0, ho, hb, escaped);
  std::printf("ns %s ours=%.1f box2d=%.1f bare=%.2f flying_steps=%lld trapped_box2d=%d\n",
              c.label().c_str(), o, b, m, flyingSteps / options.reps, trapped);
  const bool hitsAgree = hb > 0 && std::abs(ho - hb) <= kHitRateTolerance * hb;
  if (hitsAgree && escaped == 0) return true;
  std::printf("FAIL %s: %s\n", c.label().c_str(),
              hitsAgree ? "balls left the board" : "hit rates differ by more than 10 %");
  return false;
}

// A full board with nothing in flight, then the same with idle balls parked in the pool.
void runFrames(const Options& options) {
  std::vector<double> boardOnly, idleRatio;
  const BallCase board{true, true, 100, 1};
  for (int rep = 0; rep < options.reps; ++rep) {
    GameContender game(board, kCellValue);
    game.frameMicros(100);
    const double empty = game.frameMicros(options.frames);
    game.parkIdleBalls(kIdlePoolBalls);
    game.frameMicros(100);
    const double idle = game.frameMicros(options.frames);
    boardOnly.push_back(empty);
    idleRatio.push_back(idle / empty);
  }
  std::printf("frame idle-pool=%d cost/empty-pool=%.2f\n", kIdlePoolBalls, median(idleRatio));
  std::printf("frame board-only us=%.2f\n", median(boardOnly));
}

// Allocations per frame in the flight of a second volley on the same board, once the first has
// filled the pools and grown every list to its size.
double steadyFlightAllocations(bool volley) {
  const BallCase c{volley, false, 1000, 1};
  GameContender game(c, kCellValue);
  const std::vector<Launch> launches = saturatedLaunches(c.balls, kWorkloadSeed);
  LaunchSchedule schedule;
  game.run(volleyAngle(kWorkloadSeed), launches, schedule);
  game.settle();
  game.run(volleyAngle(kWorkloadSeed), launches, schedule);
  return game.steadyFrames
             ? static_cast<double>(game.steadyAllocations) / static_cast<double>(game.steadyFrames)
             : 0;
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--smoke") == 0) {
      options.smoke = true;
      options.reps = 1;
      options.frames = 200;
    } else if (std::strcmp(argv[i], "--reps") == 0 && i + 1 < argc) {
      options.reps = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
      options.frames = std::max(1, std::atoi(argv[++i]));
    } else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) {
      options.only = argv[++i];
    }
  }
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  std::printf("seed %llu, %d repetitions, splitmix64\n",
              static_cast<unsigned long long>(kWorkloadSeed), options.reps);
  bool valid = true;
  for (const BallCase& c : allCases()) {
    // One repetition of a hundred chaotic flights is too few for a fair hit rate.
    if ((options.smoke && c.balls < 1000) || !options.wants(c.label())) continue;
    valid = runCase(c, options) && valid;
    std::fflush(stdout);
  }
  if (options.wants("frame")) runFrames(options);
  if (options.wants("allocs")) {
    const double allocs = steadyFlightAllocations(true);
    std::printf("allocs per-frame=%g\n", allocs);
    // Not a gate: with every ball in flight at once, the physics' contact lists still grow now
    // and then when more balls than ever before touch one brick.
    std::printf("allocs saturated per-frame=%g\n", steadyFlightAllocations(false));
    if (allocs != 0) {
      std::printf("FAIL allocations in steady flight\n");
      valid = false;
    }
  }
  return valid ? 0 : 1;
}
