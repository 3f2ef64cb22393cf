// The whole loop in a real window with real mouse and key events, from a first start: the gift
// pop-up tapped away, level 1 picked on the map, started and won, its result, Continue back to
// the map with level 2 open, then every lobby window opened from its button and closed once with
// its own control and once with Escape.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "boot/gameRoot.h"
#include "engine/platform/Random.h"
#include "engine/ui/LoopListView.h"
#include "gameplay/GameContrl.h"
#include "harness/PlaySession.h"
#include "hud/UIAddStarCon.h"
#include "hud/UIGuideCon.h"
#include "hud/gameBodyUI.h"
#include "lobby/OneMapGroup.h"
#include "lobby/OneMapItem.h"
#include "lobby/UIButtleCon.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIGdprCon.h"
#include "lobby/UISetupUI.h"
#include "lobby/UIStarRewardCon.h"
#include "lobby/UIStore.h"
#include "lobby/mainUI.h"
#include "profile/NetLiving.h"
#include "tests/frontend/LevelBotAims.h"
#include "tests/frontend/WindowGame.h"

namespace {
constexpr int kWidth = 360, kHeight = 640, kLoopFramesPerSecond = 30;
constexpr int kClose = 1;             // each lobby window's close button in its list
constexpr int kSettingsConsent = 16;  // the settings' "Privacy choices"
constexpr int kConsentAgree = 1;
// Both sides, steep and shallow, should the bot's aims not win it here.
constexpr float kFallbackAims[] = {60, 300, 25, 335, 75, 285, 10, 350};

OneMapItem* nodeOf(mainUI& lobby, int level) {
  LoopListView& list = *lobby.mLoopListView;
  for (int row = 0; row < list.ItemTotalCount(); ++row)
    if (LoopListViewItem* item = list.GetShownItemByItemIndex(row))
      for (auto& n : item->gameObject()->GetComponent<OneMapGroup>()->mItemList)
        if (n && n->mapBaseXml && n->GetMapId() == level) return n.get();
  return nullptr;
}

GameObject* entryOf(Component* window, int n) {
  UIGameObjList* list = window ? window->gameObject()->GetComponent<UIGameObjList>() : nullptr;
  return list ? list->Get_GameObj(n) : nullptr;
}

void pressEscape(WindowGame& w) {
  SdlPlatform::pushKeyEvent(KeyCode::Escape);
  w.advance(0.1);
}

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
  w.click(entryOf(&consent, kConsentAgree));
  EXPECT_FALSE(consent.isShown());
  PlaySession play(w.engine(), [&w](PlaySession::Pointer kind, Vector2 at) {
    w.mouse(kind == PlaySession::Pointer::Down   ? SdlPlatform::PointerEvent::Down
            : kind == PlaySession::Pointer::Move ? SdlPlatform::PointerEvent::Move
                                                 : SdlPlatform::PointerEvent::Up,
            at);
  });
  play.attach(scene);
  // The bot plays with the first ball; the first start's gift put another in use.
  scene.root->HeroPlayer->UseButtle(0, "lobby-loop");
  mainUI& lobby = *scene.lobby;
  gameBodyUI& hud = *scene.hud;
  GameContrl& game = *scene.game;
  ASSERT_TRUE(lobby.gameObject()->activeInHierarchy()) << "the boot ends on the map";

  // Level 1 from the map, then Start.
  OneMapItem* first = nodeOf(lobby, 1);
  ASSERT_NE(first, nullptr);
  w.click(first->gameObject());
  ASSERT_TRUE(w.stepUntil([&] { return lobby.InPreview(); }, 5));
  w.advance(0.4);
  w.click(lobby.beginGameBut.get());
  ASSERT_TRUE(w.stepUntil([&] { return game.nStartGame == 1 && game.oBullet; }, 10));
  EXPECT_EQ(game.m_nGameLevel, 1);
  w.advance(0.6);
  if (UIGuideCon::inst && UIGuideCon::inst->gameObject()->activeSelf()) pressEscape(w);

  // Win it: the bot's aims, then others until it is won.
  std::vector<float> plan = botPlan;
  plan.insert(plan.end(), std::begin(kFallbackAims), std::end(kFallbackAims));
  size_t shots = 0;
  for (; shots < plan.size() && !play.levelRecorded(); ++shots) {
    play.fireAtWindowPixel(plan[shots], kWidth);
    ASSERT_TRUE(play.waitVolleyOrRecord(120)) << "volley " << shots + 1 << " never ended";
  }
  ASSERT_TRUE(play.levelRecorded()) << "not won in " << shots << " volleys";
  if (shots > botPlan.size()) ADD_FAILURE() << "the bot's aims did not win it in the window";

  // The result, then Continue once it stands (windows that open over it turned down).
  ASSERT_TRUE(w.stepUntil(
      [&] { return hud.xygbut->activeInHierarchy() && UIClick::IsInteractable(hud.xygbut.get()); },
      10));
  EXPECT_EQ(hud.nOpenType, 0) << "a win";
  w.advance(0.3);
  UIStarRewardCon& stars = *UICanvasCon::inst->uiStarRewardCon;
  for (int i = 0; i < 2; ++i)
    if (stars.isShown() ||
        (hud.uiAddStarCon && hud.uiAddStarCon->gameObject()->activeInHierarchy())) {
      pressEscape(w);
      w.advance(0.4);
    }
  w.click(hud.xygbut.get());
  ASSERT_TRUE(w.stepUntil([&] { return lobby.gameObject()->activeInHierarchy(); }, 5))
      << "Continue leads back to the map";
  EXPECT_FALSE(hud.gameObject()->activeInHierarchy());
  w.advance(0.3);
  OneMapItem* passed = nodeOf(lobby, 1);
  OneMapItem* next = nodeOf(lobby, 2);
  ASSERT_TRUE(passed && next);
  EXPECT_EQ(passed->nIsLuck, 2) << "level 1 passed";
  EXPECT_EQ(next->nIsLuck, 1) << "level 2 open";

  // Every lobby window, from its button.
  auto openFrom = [](std::function<GameObject*()> button) {
    return [button](WindowGame& win) { win.click(button()); };
  };
  const LobbyWindow windows[] = {
      {"skins", openFrom([&] { return lobby.tqbut.get(); }),
       [] { return UIButtleCon::inst && UIButtleCon::inst->isShown(); },
       [] { return entryOf(UIButtleCon::inst, kClose); }},
      {"shop", openFrom([&] { return lobby.lbbut.get(); }),
       [] { return UIStore::inst && UIStore::inst->isShown(); },
       [] { return entryOf(UIStore::inst, kClose); }},
      {"star reward", openFrom([&] { return lobby.XingBut.get(); }),
       [&] { return stars.isShown(); }, [&] { return entryOf(&stars, kClose); }},
      {"settings", openFrom([&] { return lobby.shezhibut.get(); }),
       [] { return UISetupUI::inst && UISetupUI::inst->gameObject()->activeInHierarchy(); },
       [] { return entryOf(UISetupUI::inst, kClose); }},
      // Consent has no close button: an answer is its way out.
      {"consent from the settings",
       [&](WindowGame& win) {
         win.click(lobby.shezhibut.get());
         win.advance(0.4);
         win.click(entryOf(UISetupUI::inst, kSettingsConsent));
       },
       [] { return UICanvasCon::inst->uigdprcon->isShown(); },
       [] { return entryOf(UICanvasCon::inst->uigdprcon.get(), kConsentAgree); }},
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
        w.click(entryOf(UISetupUI::inst, kClose));
        w.advance(0.4);
      }
      EXPECT_TRUE(lobby.mLoopListView->gameObject()->activeInHierarchy()) << "the map again";
      EXPECT_FALSE(lobby.InPreview());
    }
  }
}
