// Layout, draw list and pointer raycast of a lobby-sized interface: a scrolling map of rows
// with four nodes each, every node with a dozen images and texts, over a few hidden windows.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

namespace {
GameObject* element(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent ? &parent->transform() : nullptr);
  RectTransform* rt = RectTransform::Of(go);
  rt->sizeDelta = size;
  rt->setAnchoredPosition(pos);
  return go;
}

// Builds four nodes, each with its own image, ten part images and a text, so a row carries 48
// graphics. The name RowPrefab must match the one the list callback in Lobby asks for.
GameObject* rowTemplate(GameObject* content) {
  GameObject* row = element("RowPrefab", content, {0, 0}, {1080, 300});
  for (int n = 0; n < 4; ++n) {
    // Nodes sit 270 apart, centred on the 1080 wide row: n = 0 to 3 gives x = -405, -135, 135 and
    // 405.
    GameObject* node = element("node", row, {-405.0f + n * 270, 0}, {200, 200});
    node->AddComponent<Image>();
    for (int k = 0; k < 10; ++k)
      element("part", node, {k * 5.0f, 0}, {60, 27})->AddComponent<Image>();
    auto* label = element("num", node, {0, 0}, {200, 80})->AddComponent<Text>();
    label->text = "128";
    label->fontSize = 50;
  }
  // The template stays a child of the list's content, so it is switched off to keep it from
  // showing as a row itself.
  row->SetActive(false);
  return row;
}

struct Lobby {
  // The member initialiser runs before the constructor body, so the engine exists before element()
  // creates the first object.
  std::unique_ptr<Engine> engine =
      std::make_unique<Engine>(std::make_unique<HeadlessPlatform>(540, 960));
  Lobby() {
    GameObject* canvas = element("Canvas", nullptr, {0, 0}, {0, 0});
    canvas->AddComponent<Canvas>();
    GameObject* view = element("list", canvas, {0, 0}, {1080, 1500});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = element("content", view, {0, 0}, {1080, 0});
    scroll->content = content->GetComponent<RectTransform>();
    auto* list = view->AddComponent<LoopListView>();
    list->itemPrefabs.emplace_back(rowTemplate(content));
    list->InitListView(100, [](LoopListView* lv, int) { return lv->NewListViewItem("RowPrefab"); });
    // Hidden windows cost only their roots.
    for (int w = 0; w < 10; ++w) {
      GameObject* win = element("window", canvas, {0, 0}, {900, 1200});
      // Ten windows of 50 images add 500 images to the scene, and switching off a window's root
      // hides its whole subtree.
      for (int k = 0; k < 50; ++k) element("part", win, {0, 0}, {50, 50})->AddComponent<Image>();
      win->SetActive(false);
    }
  }
};

void BM_UiDrawListBuild(benchmark::State& state) {
  Lobby lobby;
  size_t commands = 0;
  // Only Build is timed, since the lobby stands before the loop starts. Keeping the last size
  // gives the result a use.
  for (auto _ : state) commands = UiDrawList::Build(lobby.engine->scene()).size();
  state.counters["commands"] = double(commands);
}
BENCHMARK(BM_UiDrawListBuild)->Unit(benchmark::kMicrosecond);

void BM_UiRaycastTop(benchmark::State& state) {
  Lobby lobby;
  // The ray goes through the middle of the 540 x 960 screen that Lobby sets up.
  for (auto _ : state)
    benchmark::DoNotOptimize(EventSystem::RaycastTop(lobby.engine->scene(), {270, 480}));
}
BENCHMARK(BM_UiRaycastTop)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
