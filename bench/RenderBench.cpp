// Frame time of the SDL renderer for a full board: 11 x 12 numbered bricks, walls, the aim
// strip, 300 (or 20) balls with trails in flight and looping particle effects. Run under a display
// (xvfb-run on a machine without one); it skips itself when no window can be opened.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"

namespace {
constexpr int kColumns = 11, kRows = 12, kEffects = 12;
constexpr float kPitch = 3.0f;

// Bounces inside the board, like a ball in flight.
class Bouncer : public Behaviour<Bouncer> {
 public:
  Vector3 velocity{0, 0, 0};
  void Update() override {
    Vector3 p = transform().position() + velocity * Time::deltaTime();
    if (std::fabs(p.x) > 16) velocity.x = -velocity.x;
    if (p.z < -20 || p.z > 22) velocity.z = -velocity.z;
    transform().setPosition(p);
  }
};

Color hue(int i) {
  const float t = static_cast<float>(i) * 0.37f;
  return {0.5f + 0.5f * std::sin(t), 0.5f + 0.5f * std::sin(t + 2.1f),
          0.5f + 0.5f * std::sin(t + 4.2f), 1};
}

void buildBoard() {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().setPosition({0, 64, -24});
  camera->transform().setEulerAngles({68, 0, 0});
  camera->AddComponent<Camera>()->fieldOfView = 60;
  GameObject* floor = GameObject::Create("floor");
  floor->transform().setLocalScale({34, 1, 46});
  floor->AddComponent<MeshRenderer>()->mesh = MeshRenderer::Mesh::Quad;
  floor->GetComponent<MeshRenderer>()->material.color = {0.08f, 0.1f, 0.2f, 1};
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      GameObject* cell = GameObject::Create("cell");
      cell->transform().setPosition({(c - 5) * kPitch, 1, 20 - r * kPitch});
      cell->transform().setLocalScale({2.8f, 2, 2.8f});
      auto* body = cell->AddComponent<MeshRenderer>();
      body->material.color = hue(r * kColumns + c);
      body->material.SetColor("_EmissionColor", body->material.color);
      body->material.SetFloat("_EmissionPower", 1.1f);
      GameObject* number = GameObject::Create("num", &cell->transform());
      number->transform().setLocalPosition({0, 0.55f, 0});
      auto* text = number->AddComponent<TextMesh>();
      text->text = std::to_string(10 + (r * 7 + c * 13) % 190);
      text->characterSize = 0.45f;
    }
  GameObject* aim = GameObject::Create("aim");
  auto* line = aim->AddComponent<LineRenderer>();
  line->setPositionCount(4);
  for (int i = 0; i < 4; ++i) line->SetPosition(i, {(i % 2 ? 12.0f : -12.0f), 1, -20 + i * 12.0f});
}

void launchBalls(int balls) {
  for (int i = 0; i < balls; ++i) {
    GameObject* ball = GameObject::Create("ball");
    ball->transform().setPosition({(i % 30) - 15.0f, 1, -18 + (i / 30) * 3.0f});
    ball->transform().setLocalScale({0.8f, 0.8f, 0.8f});
    ball->AddComponent<MeshRenderer>()->mesh = MeshRenderer::Mesh::Sphere;
    ball->AddComponent<TrailRenderer>()->startColor = hue(i);
    const float a = static_cast<float>(i) * 0.7f;
    ball->AddComponent<Bouncer>()->velocity = {std::cos(a) * 30, 0, std::sin(a) * 30};
  }
  for (int i = 0; i < kEffects; ++i) {
    GameObject* fx = GameObject::Create("fx");
    fx->transform().setPosition({(i % 4 - 1.5f) * 8, 2, 15 - (i / 4) * 9.0f});
    fx->SetActive(false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->main.loop = true;
    ps->main.duration = 0.5f;
    ps->main.startColor = hue(i * 5);
    ps->style = i % 2 ? "burst" : "sparkle";
    fx->SetActive(true);
  }
}

double processCpuMillis() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_RenderFullBoard(benchmark::State& state) {
  SdlPlatform::Options options;
  options.hidden = true;
  options.resourceFolder = BV_GENERATED_ASSETS;
  auto platform = SdlPlatform::create(options);
  if (!platform) {
    state.SkipWithError("no window (run under xvfb-run)");
    return;
  }
  SdlPlatform* sdl = platform.get();
  sdl->setTargetFrameRate(0);
  sdl->setReusesStillItems(state.range(1) != 0);
  Engine engine(std::move(platform));
  buildBoard();
  launchBalls(static_cast<int>(state.range(0)));
  engine.advance(0.5);
  std::vector<double> millis;
  const double cpuStart = processCpuMillis();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    engine.step(1.0 / 60.0);
    millis.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  const double cpuPerFrame = (processCpuMillis() - cpuStart) / static_cast<double>(millis.size());
  std::sort(millis.begin(), millis.end());
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // The frame's update and draw, per frame: the median and the 95th percentile.
  state.counters["median_ms"] = millis[millis.size() / 2];
  state.counters["p95_ms"] = millis[millis.size() * 95 / 100];
  // CPU of every thread (the game's and the rasteriser's) per frame: steadier than wall time on
  // a shared machine.
  state.counters["cpu_ms"] = cpuPerFrame;
  state.counters["items"] = sdl->lastSceneItems();
  state.counters["draws"] = sdl->lastSceneDrawCalls();
  state.counters["fill_px"] = sdl->lastSceneFilledPixels();
  state.counters["reused"] = sdl->lastSceneReusedStill() ? 1 : 0;
  state.counters["repaints"] = sdl->lastSceneRepaints();
  // Where frames were painted: by the driver, or on the CPU by this many threads (into the
  // window surface of SDL's software renderer).
  const int cpuThreads = sdl->sceneCpuThreads();
  state.SetLabel(sdl->rendererName() +
                 (cpuThreads > 0 ? ", frames on the CPU x" + std::to_string(cpuThreads) : ""));
}
// Arguments: balls in flight, and whether the board's still items are copied from a picture
// (1) or painted every frame (0).
BENCHMARK(BM_RenderFullBoard)
    ->ArgNames({"balls", "still"})
    ->Args({300, 1})
    ->Args({300, 0})
    ->Args({20, 1})
    ->Args({20, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();
}  // namespace

BENCHMARK_MAIN();
