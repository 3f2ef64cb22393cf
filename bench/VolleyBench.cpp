// One volley of N balls on a full 11 x 12 board of value-999 bricks, through the real game:
// nanoseconds per ball per fixed step, and heap allocations per frame once the first volley is
// over (counted by bench/AllocationCounter).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/AllocationCounter.h"
#include "boot/gameRoot.h"
#include "engine/Engine.h"
#include "engine/platform/Random.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "gameplay/GameContrl.h"
#include "harness/PlaySession.h"

namespace {

std::string fullBoard() {
  std::string map;
  for (int row = 0; row < 12; ++row) {
    map += (row ? "|" : "") + std::to_string(row) + "-";
    for (int column = 1; column <= 11; ++column)
      map += (column > 1 ? "#" : "") + std::to_string(row) + "," + std::to_string(column) +
             ",1,4cd964,999";
  }
  return map;
}

struct Game {
  std::filesystem::path data;
  HeadlessPlatform* platform = nullptr;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<PlaySession> play;

  explicit Game(int balls) {
    data = std::filesystem::temp_directory_path() / ("bench_volley_" + std::to_string(balls));
    std::filesystem::create_directories(data);
    Storage::setStreamingAssetsPath(BV_SOURCE_ASSETS);
    Storage::setPersistentDataPath(data.string());
    PlayerPrefs::Reload();
    Random::InitState(20261222);
    auto headless = std::make_unique<HeadlessPlatform>();
    // One fixed step per frame, so a frame is one step of every ball.
    headless->setFrameSeconds(0.02);
    platform = headless.get();
    engine = std::make_unique<Engine>(std::move(headless));
    play = std::make_unique<PlaySession>(*engine, *platform);
    play->boot();
    const std::string xml = "<root><map id=\"900\" startrow=\"0\" defineolumn=\"6\" buttlenum=\"" +
                            std::to_string(balls) + "\" map=\"" + fullBoard() + "\"/></root>";
    play->root().readMapXML(xml, 1);
  }
  ~Game() { std::filesystem::remove_all(data); }
};

void BM_Volley(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  Game game(balls);
  GameContrl& g = game.play->game();
  long long ballSteps = 0, steadyFrames = 0, steadyAllocations = 0;
  int volley = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Every second volley starts on a fresh board: a full board loses on its second advance.
    if (volley % 2 == 0) game.play->startLevel(900);
    game.play->fireAt(30);
    state.ResumeTiming();
    while (g.isFire && g.nStartGame == 1) {
      const long long before = allocationCount();
      // Steady flight: every ball fired, balls in the air before and after the frame.
      const bool allFired = g.m_nButtleNum == 0 && !g.IsInvoking("OnFire");
      const bool inFlight = !g.AllButtleItemList.empty();
      ballSteps += static_cast<long long>(g.AllButtleItemList.size());
      game.engine->step();
      if (volley % 2 == 1 && allFired && inFlight && !g.AllButtleItemList.empty() &&
          g.nStartGame == 1) {
        steadyAllocations += allocationCount() - before;
        ++steadyFrames;
      }
    }
    state.PauseTiming();
    game.play->waitVolley(30);
    state.ResumeTiming();
    ++volley;
  }
  state.counters["ball_steps"] = static_cast<double>(ballSteps);
  state.counters["ns_per_ball_step"] = benchmark::Counter(
      static_cast<double>(ballSteps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Measured on the second volley of each board, after its last ball has left.
  if (steadyFrames)
    state.counters["allocs_per_frame"] =
        static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames);
}

}  // namespace

BENCHMARK(BM_Volley)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(0.5);
// At least two volleys, so that the steady second one is measured too.
BENCHMARK(BM_Volley)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
