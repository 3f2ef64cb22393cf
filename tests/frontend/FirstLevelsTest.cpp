// The first twenty levels played in a real window, each shot a mouse drag at the aim the level
// bot found: every level is won, its result window's Continue leads back to the map, and each
// level that brings in a new cell kind shows that kind on its first board (screenshot
// teach-NN.png, taken as the first shot is aimed).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "boot/gameRoot.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "gameplay/CellKind.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemObjCon.h"
#include "harness/PlaySession.h"
#include "hud/gameBodyUI.h"
#include "lobby/mainUI.h"
#include "profile/NetLiving.h"
#include "tests/frontend/LevelBotAims.h"
#include "tests/frontend/WindowGame.h"
#include "tests/frontend/WindowWalk.h"
#include "tools/levelgen/Curve.h"

namespace {
constexpr int kLevels = 20;
// The level bot plays at this window's whole pixels and frame rate. Thirty frames a second halve
// the drawing a volley takes.
constexpr int kWindowWidth = 360, kWindowHeight = 640, kFramesPerSecond = 30;

// The kinds a level brings in: the curve's group it teaches and the first rainbow cells.
std::set<int> newKinds(const Curve& curve, int level) {
  std::set<int> kinds;
  if (const CellGroup* g = curve.taught(level)) kinds.insert(g->kinds.begin(), g->kinds.end());
  if (level == curve.rainbowFirst) kinds.insert(CellKind::RainbowCore);
  if (level == curve.chestFirst) kinds.insert({CellKind::RewardChest, CellKind::PathEntry});
  return kinds;
}

// One level in a window of its own, from a fresh save, frame for frame as the bot played it.
class LevelInWindow {
 public:
  LevelInWindow() : m_seeded(kLevelBotSeed), m_window(kWindowWidth, kWindowHeight) {
    if (!m_window.ok()) return;
    m_window.sdl().setFixedFrameSeconds(1.0 / kFramesPerSecond);
    m_play = std::make_unique<PlaySession>(
        m_window.engine(), [this](PlaySession::Pointer kind, Vector2 at) {
          m_window.mouse(kind == PlaySession::Pointer::Down   ? SdlPlatform::PointerEvent::Down
                         : kind == PlaySession::Pointer::Move ? SdlPlatform::PointerEvent::Move
                                                              : SdlPlatform::PointerEvent::Up,
                         at);
        });
  }
  bool ok() const { return m_play != nullptr; }
  WindowGame& window() { return m_window; }
  PlaySession& play() { return *m_play; }
  GameContrl& game() { return m_play->game(); }

  bool start(int level) {
    if (!m_play->boot()) return false;
    m_play->root().HeroPlayer->UseButtle(0, "first-levels");
    // The star window has had its one opening by itself: results stay in view.
    m_play->root().HeroPlayer->userData.m_nFristAutoOpenStarWin = 1;
    return m_play->startLevel(level);
  }
  bool won() const { return m_play->levelRecorded(); }
  // Aims and waits as the bot did.
  bool fire(float angle) {
    m_play->fireAtWindowPixel(angle, kWindowWidth);
    return m_play->waitVolleyOrRecord();
  }

  // The cells of `kind` on the board that stand inside the window.
  int onScreen(int kind) {
    int n = 0;
    for (const ItemObjCon* cell : game().BoardCells()) {
      if (cell->m_nItemType != kind || !cell->gameObject()->activeInHierarchy()) continue;
      const Vector3 s = Camera::main()->WorldToScreenPoint(cell->transform().position());
      n += s.x > 0 && s.y > 0 && s.x < float(m_window.sdl().screenWidth()) &&
           s.y < float(m_window.sdl().screenHeight());
    }
    return n;
  }

 private:
  struct Seeded {
    explicit Seeded(std::uint32_t seed) { Random::InitState(seed); }
  } m_seeded;
  WindowGame m_window;
  std::unique_ptr<PlaySession> m_play;
};
}  // namespace

class FirstLevel : public ::testing::TestWithParam<int> {};

TEST_P(FirstLevel, IsWonWithTheBotsAimsAndShowsWhatItBringsInOnItsFirstBoard) {
  const int level = GetParam();
  Curve curve;
  ASSERT_EQ(curve.load(BV_LEVEL_CURVE), "");
  const std::set<int> teaches = newKinds(curve, level);
  const std::vector<float> plan = levelBotAims(level, kWindowWidth, kFramesPerSecond);
  ASSERT_FALSE(plan.empty()) << "the level bot did not win it";
  LevelInWindow run;
  ASSERT_TRUE(run.ok()) << "no window: run under xvfb-run";
  ASSERT_TRUE(run.start(level));
  if (!teaches.empty()) {
    for (int kind : teaches) EXPECT_GT(run.onScreen(kind), 0) << "kind " << kind;
    // The first drag's frame: the board as the new player meets it, aim line drawn.
    run.window().sdl().captureNextFrame();
  }
  for (size_t shot = 0; shot < plan.size() && !run.won(); ++shot) {
    ASSERT_TRUE(run.fire(plan[shot])) << "volley " << shot + 1 << " never ended";
    if (shot == 0 && !teaches.empty()) {
      std::filesystem::create_directories(BV_SCREENSHOT_DIR);
      char name[16];
      std::snprintf(name, sizeof name, "teach-%02d.png", level);
      EXPECT_TRUE(SdlPlatform::savePng(run.window().sdl().capturedFrame(),
                                       std::string(BV_SCREENSHOT_DIR) + "/" + name));
    }
  }
  ASSERT_TRUE(run.won()) << "lost with the bot's " << plan.size() << " aims";
  // Continue, as a player would, goes back to the map.
  gameBodyUI& hud = run.play().hud();
  ASSERT_NO_FATAL_FAILURE(waitForTheWonResult(run.window(), hud));
  run.window().click(hud.xygbut.get());
  EXPECT_TRUE(run.window().stepUntil(
      [&] { return mainUI::inst && mainUI::inst->gameObject()->activeInHierarchy(); }, 10))
      << "Continue";
  EXPECT_FALSE(hud.gameObject()->activeInHierarchy());
}

// Named L01 to L20, so CTest can hand out groups of levels to windows of their own.
INSTANTIATE_TEST_SUITE_P(Levels, FirstLevel, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           char name[8];
                           std::snprintf(name, sizeof name, "L%02d", info.param);
                           return std::string(name);
                         });
