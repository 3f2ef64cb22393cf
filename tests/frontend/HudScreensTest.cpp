// The in-game overlay in a real window: the aiming guide of a first level 1, the HUD after a
// volley, the pause, a won result with its stars flown in, and a loss with its revive offer.
#include <gtest/gtest.h>

#include <algorithm>

#include "boot/gameRoot.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "hud/StarEffect.h"
#include "hud/gameBodyUI.h"
#include "profile/NetLiving.h"
#include "scene/BoardScene.h"
#include "tests/frontend/WindowGame.h"

namespace {
Vector2 screenOf(Vector3 world) {
  const Vector3 s = Camera::main()->WorldToScreenPoint(world);
  return {s.x, s.y};
}

bool yellow(Color c) {
  return c.r > 0.8f && c.g > 0.6f && c.b < 0.5f;
}
bool white(Color c) {
  return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}
bool bright(Color c) {
  return luma(c) > 0.55f;
}
bool green(Color c) {
  return c.g > 0.55f && c.r < 0.4f && c.b < 0.55f;
}
bool gold(Color c) {
  return c.r > 0.85f && c.g > 0.65f && c.b < 0.4f;
}

}  // namespace

TEST(HudScreens, GuideHudPauseWinAndLoss) {
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  // A first level 1: the guide sweeps the aim line with its hand and text.
  GameScene scene;
  ASSERT_NE(w.startLevelOne(scene), nullptr);
  // The star window has had its one opening by itself: the result stays in view.
  scene.root->HeroPlayer->userData.m_nFristAutoOpenStarWin = 1;
  GameContrl& game = *scene.game;
  gameBodyUI& hud = *scene.hud;
  const int height = w.sdl().screenHeight();
  ASSERT_GT(hud.nGuide, 0);
  const FramePixels guide = w.capture("guide");
  EXPECT_GT(countNear(guide, pixelOf(hud.oGuideHand.get(), height), 14, bright), 60)
      << "the guide's hand";
  EXPECT_GT(countNear(guide, pixelOf(hud.tGuide->gameObject(), height), 40,
                      [](Color c) { return white(c) || green(c); }),
            30)
      << "the guide's text";

  // A volley: the first touch ends the guide; the score rises and fills the star bar.
  const Vector3 launch = game.GetInitFirePos();
  const Vector3 target(launch.x - 3, launch.y, launch.z + 16);
  w.mouse(SdlPlatform::PointerEvent::Down, screenOf(target));
  w.advance(0.1);
  w.mouse(SdlPlatform::PointerEvent::Up, screenOf(target));
  EXPECT_TRUE(w.stepUntil([&] { return game.isFire; }, 1));
  EXPECT_EQ(hud.nGuide, 0);
  ASSERT_TRUE(w.stepUntil(
      [&] { return !game.isFire && !game.bMoveEffect && !hud.scoreItemsFlying(); }, 60));
  w.advance(0.5);
  ASSERT_GT(hud.m_nNowSorce, 0);
  const FramePixels play = w.capture("hud");
  // The score takes the colour of the last ball's sparks: any bright glyph pixels will do.
  EXPECT_GT(countNear(play, pixelOf(hud.tSorceNum->gameObject(), height), 30,
                      [](Color c) {
                        return std::max({c.r, c.g, c.b}) > 0.6f;
                      }),
            40)
      << "the score";
  GameObject* bar = hud.slidervalue->gameObject();
  const Px barLeft = pixelOf(bar, height);
  EXPECT_GT(countNear(play, {barLeft.x - 120, barLeft.y}, 3, gold), 10) << "the star bar's fill";
  Transform* skill = hud.oGameItemList->transform().Find("skill_1");
  ASSERT_NE(skill, nullptr);
  EXPECT_GT(countNear(play, pixelOf(skill->gameObject(), height), 30, white), 20)
      << "a prop button";

  // Pause with the back key: the window covers the board; the back key again resumes.
  const Px boardPoint = pixelOf(hud.oGuide.get(), height);
  SdlPlatform::pushKeyEvent(KeyCode::Escape);
  w.advance(0.1);
  ASSERT_TRUE(hud.oResultUI->activeSelf());
  EXPECT_EQ(game.nStartGame, 2);
  const FramePixels pause = w.capture("pause");
  EXPECT_LT(luma(pause.at(boardPoint.x, boardPoint.y + 200)),
            luma(play.at(boardPoint.x, boardPoint.y + 200)) + 0.01f);
  EXPECT_GT(countNear(pause, pixelOf(hud.xygbut.get(), height), 20, green), 100) << "go on";
  SdlPlatform::pushKeyEvent(KeyCode::Escape);
  w.advance(0.1);
  EXPECT_FALSE(hud.oResultUI->activeSelf());
  EXPECT_EQ(game.nStartGame, 1);

  // A three-star win through the player's bookkeeping: the stars fly in and light up.
  hud.UpdateSorceNum(hud.mapBaseXmlDict->nTriStar);
  game.OnStartResultGame();
  ASSERT_TRUE(hud.oResultUI->activeSelf());
  w.advance(2.2);
  const FramePixels won = w.capture("result-win");
  for (int n = 1; n <= 3; ++n) {
    Transform* star = hud.oStartList->transform().Find("star" + std::to_string(n));
    EXPECT_GT(countNear(won, pixelOf(star->gameObject(), height), 20, yellow), 150)
        << "result star " << n;
  }

  // Back on the map, level 2, then a loss at the death line: the revive offer.
  w.click(hud.xygbut.get());
  ASSERT_FALSE(hud.gameObject()->activeSelf());
  game.OnStartGuanKaGame(2, 1);
  ASSERT_TRUE(w.stepUntil([&] { return game.m_nGameLevel == 2 && game.nStartGame == 1; }, 10));
  w.advance(0.6);
  game.nStartGame = 0;
  gameRoot::inst->HeroPlayer->GameEnd(1, game.m_nGameModeType, 2, {});
  w.advance(0.3);
  ASSERT_TRUE(hud.oFuHuo->activeInHierarchy());
  const FramePixels lost = w.capture("result-lose");
  EXPECT_GT(countNear(lost, pixelOf(hud.oAdsBut.get(), height), 25, green), 200)
      << "the revive button";
  EXPECT_FALSE(hud.zjmbut->activeSelf()) << "the offer comes first";
}
