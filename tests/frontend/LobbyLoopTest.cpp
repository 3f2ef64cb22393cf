// The whole loop in a real window with real mouse and key events, from a first start: the gift
// pop-up tapped away, level 1 picked on the map, started and won, its result, Continue back to
// the map with level 2 open, then every lobby window opened from its button and closed once with
// its own control and once with Escape.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "boot/gameRoot.h"
#include "engine/platform/Random.h"
#include "gameplay/GameContrl.h"
#include "harness/PlaySession.h"
#include "hud/gameBodyUI.h"
#include "lobby/OneMapItem.h"
#include "lobby/UIButtleCon.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIGdprCon.h"
#include "lobby/UISetupUI.h"
#include "lobby/UIStarRewardCon.h"
#include "lobby/UIStore.h"
#include "lobby/mainUI.h"
#include "profile/NetLiving.h"
#include "tests/frontend/LevelBotAims.h"
#include "tests/frontend/WindowGame.h"
#include "tests/frontend/WindowWalk.h"

namespace {
constexpr int kWidth = 360, kHeight = 640, kLoopFramesPerSecond = 30;
constexpr int kClose = 1;             // each lobby window's close button in its list
constexpr int kSettingsConsent = 16;  // the settings' "Privacy choices"
constexpr int kConsentAgree = 1;

// A lobby window: how the player opens it, whether it is shown, and its own way to close.
struct LobbyWindow {
  const char* name;
  std::function<void(WindowGame&)> open;
  std::function<bool()> shown;
  std::function<GameObject*()> close;
};
}  // namespace

TEST(LobbyLoop, PickWinReturnAndOpenEveryWindow) {
  const std::vector<float> botPlan = levelBotAims(1, kWidth, kLoopFramesPerSecond);
  Random::InitState(kLevelBotSeed);
  WindowGame w(kWidth, kHeight);
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  w.sdl().setFixedFrameSeconds(1.0 / kLoopFramesPerSecond);
  GameScene scene;
  ASSERT_TRUE(w.bootToGiftPopup(scene));
  w.tapAwayGainPopup();
  // A new player is asked for consent once the gift pop-up is gone.
  UIGdprCon& consent = *UICanvasCon::inst->uigdprcon;
  ASSERT_TRUE(consent.isShown());
  w.click(listEntry(&consent, kConsentAgree));
  EXPECT_FALSE(consent.isShown());
  PlaySession play(w.engine(), windowMouse(w));
  play.attach(scene);
  // The bot plays with the first ball; the first start's gift put another in use.
  scene.root->HeroPlayer->UseButtle(0, "lobby-loop");
  mainUI& lobby = *scene.lobby;
  gameBodyUI& hud = *scene.hud;
  GameContrl& game = *scene.game;
  ASSERT_TRUE(lobby.gameObject()->activeInHierarchy()) << "the boot ends on the map";

  // Level 1 from the map, won with the bot's aims, then Continue once its result stands.
  ASSERT_NO_FATAL_FAILURE(startFromTheMap(w, lobby, game, 1));
  ASSERT_NO_FATAL_FAILURE(winWithAims(play, botPlan, kWidth));
  ASSERT_NO_FATAL_FAILURE(waitForTheWonResult(w, hud));
  w.click(hud.xygbut.get());
  ASSERT_TRUE(w.stepUntil([&] { return lobby.gameObject()->activeInHierarchy(); }, 5))
      << "Continue leads back to the map";
  EXPECT_FALSE(hud.gameObject()->activeInHierarchy());
  w.advance(0.3);
  OneMapItem* passed = mapNode(lobby, 1);
  OneMapItem* next = mapNode(lobby, 2);
  ASSERT_TRUE(passed && next);
  EXPECT_EQ(passed->nIsLuck, 2) << "level 1 passed";
  EXPECT_EQ(next->nIsLuck, 1) << "level 2 open";

  // Every lobby window, from its button.
  UIStarRewardCon& stars = *UICanvasCon::inst->uiStarRewardCon;
  auto openFrom = [](std::function<GameObject*()> button) {
    return [button](WindowGame& win) { win.click(button()); };
  };
  const LobbyWindow windows[] = {
      {"skins", openFrom([&] { return lobby.tqbut.get(); }),
       [] { return UIButtleCon::inst && UIButtleCon::inst->isShown(); },
       [] { return listEntry(UIButtleCon::inst, kClose); }},
      {"shop", openFrom([&] { return lobby.lbbut.get(); }),
       [] { return UIStore::inst && UIStore::inst->isShown(); },
       [] { return listEntry(UIStore::inst, kClose); }},
      {"star reward", openFrom([&] { return lobby.XingBut.get(); }),
       [&] { return stars.isShown(); }, [&] { return listEntry(&stars, kClose); }},
      {"settings", openFrom([&] { return lobby.shezhibut.get(); }),
       [] { return UISetupUI::inst && UISetupUI::inst->gameObject()->activeInHierarchy(); },
       [] { return listEntry(UISetupUI::inst, kClose); }},
      // Consent has no close button: an answer is its way out.
      {"consent from the settings",
       [&](WindowGame& win) {
         win.click(lobby.shezhibut.get());
         win.advance(0.4);
         win.click(listEntry(UISetupUI::inst, kSettingsConsent));
       },
       [] { return UICanvasCon::inst->uigdprcon->isShown(); },
       [] { return listEntry(UICanvasCon::inst->uigdprcon.get(), kConsentAgree); }},
  };
  for (const LobbyWindow& window : windows) {
    for (bool byEscape : {false, true}) {
      SCOPED_TRACE(std::string(window.name) + (byEscape ? ", Escape" : ", its own button"));
      window.open(w);
      ASSERT_TRUE(w.stepUntil(window.shown, 2)) << "opens";
      w.advance(0.4);
      if (byEscape)
        pressEscape(w);
      else
        w.click(window.close());
      EXPECT_TRUE(w.stepUntil([&] { return !window.shown(); }, 2)) << "closes";
      w.advance(0.4);
      // The settings stay open under the consent window: back to the map.
      if (UISetupUI::inst && UISetupUI::inst->gameObject()->activeInHierarchy()) {
        w.click(listEntry(UISetupUI::inst, kClose));
        w.advance(0.4);
      }
      EXPECT_TRUE(lobby.mLoopListView->gameObject()->activeInHierarchy()) << "the map again";
      EXPECT_FALSE(lobby.InPreview());
    }
  }
}
