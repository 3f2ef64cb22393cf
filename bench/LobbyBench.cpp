// The lobby's map of 1,000 levels scrolled a frame at a time through the real game: the frame
// cost while the rows in view are rebuilt from the recycling list, and how many row objects
// the list ever made (it should stay at the rows in view, not grow with the map).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "boot/gameRoot.h"
#include "engine/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/ScrollRect.h"
#include "harness/PlaySession.h"
#include "lobby/mainUI.h"
#include "profile/NetLiving.h"

namespace {
constexpr int kLevels = 1000;

struct Lobby {
  std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_lobby";
  std::unique_ptr<Engine> engine;
  std::unique_ptr<PlaySession> play;

  Lobby() {
    std::filesystem::create_directories(data);
    Storage::setStreamingAssetsPath(BV_SOURCE_ASSETS);
    Storage::setPersistentDataPath(data.string());
    PlayerPrefs::Reload();
    auto headless = std::make_unique<HeadlessPlatform>(1080, 1920);
    HeadlessPlatform* platform = headless.get();
    engine = std::make_unique<Engine>(std::move(headless));
    play = std::make_unique<PlaySession>(*engine, *platform);
    play->boot();
    // A map of 1,000 levels made from the shipped first ones; half of them passed.
    gameRoot& root = play->root();
    const int shipped = static_cast<int>(root.mainMapListXMLDict.size());
    NetLiving& hero = *root.HeroPlayer;
    for (int c = 1; c <= kLevels; ++c) {
      mainMapXML cell = *root.mainMapListXMLDict.find((c - 1) % shipped + 1);
      cell.id = c;
      cell.mapid = c;
      root.mainMapListXMLDict.set(c, cell);
      root.AllMainMapLuckDict.set(c, cell);
      if (!root.mapBaseXMLDict.contains(c))
        root.mapBaseXMLDict.set(c, *root.mapBaseXMLDict.find(1));
      if (c <= kLevels / 2) {
        hero.userData.mapLuckDict[c] = 2;
        hero.userData.GuanKaDicts[c].score = c * 7;
      }
    }
    hero.userData.lv = 1;
    mainUI::inst->OnCreateList(0);
    engine->step();
  }
  ~Lobby() {
    play.reset();
    engine.reset();
    std::filesystem::remove_all(data);
  }
  LoopListView& list() { return *mainUI::inst->mLoopListView; }
};

// Each frame the map moves 40 canvas units (a quick flick at 60 frames a second), from the top
// to the bottom and again.
void BM_LobbyScroll1000Levels(benchmark::State& state) {
  Lobby lobby;
  LoopListView& list = lobby.list();
  ScrollRect& scroll = *list.scrollRect();
  const int rows = list.ItemTotalCount();
  int frames = 0;
  for (auto _ : state) {
    if (list.GetShownItemByItemIndex(rows - 1)) {
      list.MovePanelToItemIndex(0, 0);
    } else {
      scroll.moveContent(Vector2(0, 40));
    }
    lobby.engine->step();
    ++frames;
  }
  const Transform& content = scroll.content->transform();
  state.counters["map_rows"] = rows;
  state.counters["rows_in_view"] = list.ShownItemCount();
  // Every row object the list has made, the hidden template left out.
  state.counters["rows_built"] = content.childCount() - 1;
  state.counters["frames"] = frames;
}
BENCHMARK(BM_LobbyScroll1000Levels)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
