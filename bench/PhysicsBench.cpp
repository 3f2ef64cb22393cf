// Sphere casts and trigger passes on a full board: 11 x 12 bricks inside the four walls.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoardSweepGrid.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Random.h"
#include "engine/platform/headless/HeadlessPlatform.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Counts every allocation of the program, to prove the queries allocate nothing.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {
// The board's layers, named as the game names them at start.
void nameLayers() {
  LayerMask::Define(8, "wall");
  LayerMask::Define(9, "item");
}

void addBox(const char* name, Vector3 position, Vector3 scale, float yaw, const char* layer) {
  GameObject* go = GameObject::Create(name);
  go->transform().setLocalPosition(position);
  go->transform().setLocalEulerAngles({0, yaw, 0});
  go->transform().setLocalScale(scale);
  go->layer = LayerMask::NameToLayer(layer);
  go->AddComponent<BoxCollider>();
}

// The normal board: walls where the game puts them, bricks on the 3-unit grid.
std::unique_ptr<Engine> makeBoard() {
  auto engine = std::make_unique<Engine>(std::make_unique<HeadlessPlatform>());
  nameLayers();
  addBox("wall_up", {0, 0, 24.49f}, {37, 2, 1}, 0, "wall");
  addBox("wall_down", {0, 0, -22.5f}, {37, 2, 1}, 0, "wall");
  addBox("wall_left", {-17.5f, 0, 1}, {45, 2, 1}, 90, "wall");
  addBox("wall_right", {17.5f, 0, 1}, {45, 2, 1}, 90, "wall");
  for (int row = 0; row < 12; ++row)
    for (int col = 0; col < 11; ++col)
      addBox("obj", {-15.0f + 3 * col, 0, 19.0f - 3 * row}, {2.8f, 2, 2.8f}, 0, "item");
  Physics::SyncTransforms();
  return engine;
}

struct Cast {
  Vector3 origin, direction;
};

// Casts from the launch line and from points between the bricks, in every direction.
std::vector<Cast> makeCasts(int count) {
  Random::InitState(99);
  std::vector<Cast> casts;
  for (int i = 0; i < count; ++i) {
    const float angle = Random::Range(0.0f, 6.2831853f);
    const Vector3 origin = i % 2 == 0 ? Vector3(Random::Range(-16.0f, 16.0f), 0.5f, -21)
                                      : Vector3(-13.5f + 3 * Random::Range(0, 10), 0.5f,
                                                20.5f - 3 * Random::Range(0, 12));
    casts.push_back({origin, {std::sin(angle), 0, std::cos(angle)}});
  }
  return casts;
}

// One cast per iteration, each from the list in turn, through `cast(origin, direction, mask)`.
template <class CastFn>
void castsOnFullBoard(benchmark::State& state, CastFn&& cast) {
  auto engine = makeBoard();
  const auto casts = makeCasts(4096);
  const int mask = LayerMask::GetMask({"item", "wall"});
  size_t next = 0;
  long hits = 0;
  // The first cast may set up what the later ones reuse.
  benchmark::DoNotOptimize(cast(casts[0].origin, casts[0].direction, mask));
  const long allocationsBefore = g_allocations;
  for (auto _ : state) {
    const Cast& c = casts[next++ & 4095];
    auto hit = cast(c.origin, c.direction, mask);
    hits += hit.has_value();
    benchmark::DoNotOptimize(hit);
  }
  state.counters["allocs/cast"] = benchmark::Counter(
      static_cast<double>(g_allocations - allocationsBefore), benchmark::Counter::kAvgIterations);
  state.counters["hit%"] =
      100.0 * static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_SphereCastFullBoard(benchmark::State& state) {
  castsOnFullBoard(state, [](Vector3 origin, Vector3 direction, int mask) {
    return Physics::SphereCast(origin, 0.5f, direction, 100, mask);
  });
}
BENCHMARK(BM_SphereCastFullBoard);

// The same casts as the balls make them: through a grid of the board's 3-unit pitch.
void BM_BoardSweepGridCastFullBoard(benchmark::State& state) {
  BoardSweepGrid grid(3);
  castsOnFullBoard(state, [&](Vector3 origin, Vector3 direction, int mask) {
    return grid.SphereCast(origin, 0.5f, direction, 100, mask);
  });
}
BENCHMARK(BM_BoardSweepGridCastFullBoard);

// The physics part of one fixed step with N flying ball triggers on the full board: every ball
// moves a step (as the update driver moves them), then the refresh from the transforms and
// every trigger against what it overlaps.
void BM_FixedStepWithBalls(benchmark::State& state) {
  auto engine = makeBoard();
  Random::InitState(5);
  std::vector<GameObject*> balls;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* ball = GameObject::Create("buttle");
    ball->transform().setLocalPosition(
        {Random::Range(-16.0f, 16.0f), 0.5f, Random::Range(-21.0f, 23.0f)});
    ball->AddComponent<SphereCollider>()->isTrigger = true;
    balls.push_back(ball);
  }
  PhysicsModule physics;
  float step = 0.5f;
  const auto moveAndStep = [&] {
    step = -step;
    for (GameObject* ball : balls) {
      Transform& t = ball->transform();
      t.setLocalPosition(t.localPosition() + Vector3(step, 0, step));
    }
    physics.fixedStep();
  };
  // Warm up: contacts, events and grid cells reach their sizes.
  for (int i = 0; i < 4; ++i) moveAndStep();
  const long allocationsBefore = g_allocations;
  for (auto _ : state) moveAndStep();
  state.counters["allocs/step"] = benchmark::Counter(
      static_cast<double>(g_allocations - allocationsBefore), benchmark::Counter::kAvgIterations);
  state.counters["ns/ball"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FixedStepWithBalls)->Arg(10)->Arg(100)->Arg(1000)->Arg(3000);
}  // namespace

BENCHMARK_MAIN();
