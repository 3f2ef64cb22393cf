// Plays every shipped level in one game, with the save timer running, back to the lobby
// after each, then the first levels once more: the pools warmed by the first pass must serve the
// second without one new object, and the record saved at the end loads back the same. Built
// as its own program (label "soak"); under the asan preset any leak fails it at exit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>

#include "boot/gameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LoopListView.h"
#include "gameplay/GameContrl.h"
#include "harness/PlaySession.h"
#include "lobby/mainUI.h"
#include "profile/NetLiving.h"
#include "profile/SaveFile.h"
#include "profile/UserData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

namespace {
// The aim of each volley in turn: both sides, steep and shallow.
constexpr float kAims[] = {335, 25, 300, 60, 350, 10, 285, 75};
// Volleys per level at most: every board built, played and cleared away, within minutes
// under the sanitizers for all the shipped levels.
constexpr int kMaxVolleys = 3;

struct Census {
  size_t objects = 0;
  size_t active = 0;
};

void countBelow(const Transform& t, Census& census) {
  ++census.objects;
  // The map's rows show whatever part of the map is scrolled to (passed levels show more than
  // locked ones); the list keeps only the rows in view, so they are counted but not as active.
  if (mainUI::inst && mainUI::inst->mLoopListView &&
      t.gameObject() == mainUI::inst->mLoopListView->gameObject()) {
    Census rows;
    for (int i = 0; i < t.childCount(); ++i) countBelow(*t.GetChild(i), rows);
    census.objects += rows.objects;
    return;
  }
  census.active += t.gameObject()->activeInHierarchy();
  for (int i = 0; i < t.childCount(); ++i) countBelow(*t.GetChild(i), census);
}

Census census(Scene& scene) {
  Census census;
  for (GameObject* root : scene.rootObjects()) countBelow(root->transform(), census);
  return census;
}

struct LevelRun {
  int volleys = 0;
  PlaySession::State state = PlaySession::State::Playing;
};

// Plays `level` and goes back to the lobby; `lobby` is what stood active there the first time.
LevelRun playLevel(TestEngine& t, PlaySession& play, int level, size_t& lobby) {
  LevelRun run;
  if (!play.startLevel(level)) return run;
  while (run.volleys < kMaxVolleys && play.state() == PlaySession::State::Playing) {
    play.fireAt(kAims[run.volleys % std::size(kAims)]);
    ++run.volleys;
    EXPECT_TRUE(play.waitVolley()) << "level " << level << " volley " << run.volleys;
  }
  run.state = play.state();
  play.game().OnCallBackMainUI();
  // A while in the lobby, where the timer saves every two minutes of play.
  t.advance(2);
  // Everything a level took from a pool went back: what stands active in the lobby varies
  // by a few (its own windows and marks), objects left behind would pile up.
  const size_t active = census(t.scene()).active;
  if (!lobby) lobby = active;
  EXPECT_LE(active, lobby + 10) << "objects left active after level " << level;
  return run;
}
}  // namespace

TEST(Soak, EveryLevelInOneGameWithBoundedPoolsAndASaveThatLoadsBack) {
  const auto began = std::chrono::steady_clock::now();
  LogCapture quiet;
  TestEngine t;
  PlaySession play(t.engine(), t.platform());
  ASSERT_TRUE(play.boot());
  // The star window opens by itself once per record over a result; nobody here closes it, so
  // it would stand in the lobby census from then on.
  play.root().HeroPlayer->userData.m_nFristAutoOpenStarWin = 1;
  const std::vector<int> levels = play.root().mapBaseXMLDict.keys();
  ASSERT_FALSE(levels.empty());

  int volleys = 0, won = 0;
  size_t lobby = 0;
  for (int level : levels) {
    const LevelRun run = playLevel(t, play, level, lobby);
    volleys += run.volleys;
    won += run.state == PlaySession::State::Won;
  }
  std::string plain;
  EXPECT_EQ(SaveFile(play.root().saveFile.path()).read(plain), SaveFile::ReadStatus::Ok)
      << "the timer never saved";
  // Played again, the first levels find their pools warm: they may meet a higher peak of
  // objects in use at once, but an object lost from its pool every volley or so would show.
  const size_t afterFirstPass = census(t.scene()).objects;
  const size_t replayed = std::min<size_t>(levels.size(), 5);
  int replayVolleys = 0;
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < replayed; ++i)
      replayVolleys += playLevel(t, play, levels[i], lobby).volleys;
  volleys += replayVolleys;
  // Signed: a replay may also end with fewer objects than before (a pop-up's rows rebuilt).
  const long grown =
      static_cast<long>(census(t.scene()).objects) - static_cast<long>(afterFirstPass);
  EXPECT_LT(grown, replayVolleys) << "the pools keep growing";

  // The record as saved by the game loads back to the same text.
  play.root().saveData();
  SaveFile file(play.root().saveFile.path());
  ASSERT_EQ(file.read(plain), SaveFile::ReadStatus::Ok);
  const auto loaded = UserData::fromJson(plain);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->toJson(), play.root().HeroPlayer->userData.toJson());

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf(
      "soak: %zu levels (+%zu twice again), %d volleys, %d won, %zu objects (%+ld on "
      "the replays), %.0f s\n",
      levels.size(), replayed, volleys, won, afterFirstPass, grown, seconds);
}
