// The settings, instructions and consent windows in a real window, opened and used with real
// mouse events, with their screenshots checked.
#include <gtest/gtest.h>

#include "boot/gameRoot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "hud/gameBodyUI.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIGdprCon.h"
#include "lobby/UISetupUI.h"
#include "lobby/UIShuoMingCon.h"
#include "profile/NetLiving.h"
#include "scene/BoardScene.h"
#include "tests/frontend/WindowGame.h"

namespace {
bool green(Color c) {
  return c.g > 0.55f && c.r < 0.4f && c.b < 0.55f;
}
// The radius is tight because the panel behind is a similar hue: its blue (0.12, 0.16, 0.27) lies
// 0.2 or more below this grey in each channel, so bare panel does not count as an "off" face.
bool grey(Color c) {
  return distance(c, Color{0.35f, 0.39f, 0.47f, 1}) < 0.15f;
}
bool red(Color c) {
  return c.r > 0.7f && c.g < 0.45f && c.b < 0.45f;
}
// Green is held to a band, so that neither a deep blue such as (0, 0.2, 0.8) nor a cyan such as
// (0, 0.7, 0.8) matches.
bool blue(Color c) {
  return c.b > 0.7f && c.r < 0.35f && c.g > 0.3f && c.g < 0.55f;
}
bool bright(Color c) {
  return luma(c) > 0.75f;
}
// Neither the panel's dark blue nor black: something drawn on it.
bool drawn(Color c) {
  // Black is itself some way from the panel's blue, so distance alone could let it through; the
  // luma floor turns it away.
  return distance(c, Color{0.12f, 0.16f, 0.27f, 1}) > 0.3f && luma(c) > 0.2f;
}

// Boots the whole game in a window for one test. If the window or the boot fails, ok stays false,
// so a test must assert ok before it touches the scene or the singletons. The scene is declared
// after the window and is therefore destroyed before it. The height is read once, for turning
// screen points into top-left pixels, and holds only while the window keeps its size.
struct Booted {
  WindowGame w;
  GameScene scene;
  int height = 0;
  bool ok = false;
  Booted() {
    if (!w.ok()) return;
    ok = w.boot(scene);
    height = w.sdl().screenHeight();
  }
  GameObject* control(UIGameObjList& list, int n) { return list.Get_GameObj(n); }
};
}  // namespace

TEST(SetupScreens, SettingsSwitchesShowAndChange) {
  Booted b;
  ASSERT_TRUE(b.ok) << "no window: run under xvfb-run";
  NetLiving& hero = *gameRoot::inst->HeroPlayer;
  UISetupUI& setup = *UISetupUI::inst;
  setup.OpenUI(&hero);
  b.w.advance(0.3);
  UIGameObjList& list = *setup.UIGameObj;
  // A fresh start: sound, vibration and music on (their "on" faces), quality and fog off.
  const FramePixels before = b.w.capture("settings");
  // A reach of 12 covers a square of 25 x 25 = 625 pixels, so 300 asks for nearly half of it in
  // the face's colour and leaves room for a symbol or an edge.
  for (int on : {3, 6, 18})
    EXPECT_GT(countNear(before, pixelOf(b.control(list, on), b.height), 12, green), 300) << on;
  for (int off : {10, 15})
    EXPECT_GT(countNear(before, pixelOf(b.control(list, off), b.height), 12, grey), 300) << off;
  EXPECT_GT(countNear(before, pixelOf(b.control(list, 0), b.height), 40, bright), 40) << "title";
  // The labels are left-aligned in their boxes.
  const Px label = pixelOf(b.control(list, 2), b.height);
  EXPECT_GT(countNear(before, {label.x - 80, label.y}, 30, bright), 30) << "label";

  // The two faces of a switch are separate controls: the click lands on quality's "off" face, 10,
  // and the green is then looked for at its "on" face, 9. The stored value is checked as well as
  // the picture.
  b.w.click(b.control(list, 10));
  EXPECT_EQ(hero.userData.setupQuality, 1);
  const FramePixels after = b.w.capture("settings-quality-on");
  EXPECT_GT(countNear(after, pixelOf(b.control(list, 9), b.height), 12, green), 300);

  b.w.click(b.control(list, 1));
  b.w.advance(0.3);
  EXPECT_FALSE(setup.gameObject()->activeSelf());
}

TEST(SetupScreens, InstructionsFromTheHudListPropsThenObstacles) {
  Booted b;
  ASSERT_TRUE(b.ok) << "no window: run under xvfb-run";
  b.scene.game->OnStartGuanKaGame(1, 1);
  // The HUD button is clicked only once the level reports that it has started, which may take a
  // number of frames.
  ASSERT_TRUE(b.w.stepUntil([&] { return b.scene.game->nStartGame == 1; }, 10));
  b.w.click(b.scene.hud->shuomingbut.get());
  b.w.advance(0.4);
  UIShuoMingCon& con = *UIShuoMingCon::inst;
  ASSERT_TRUE(con.gameObject()->activeSelf());
  const FramePixels page1 = b.w.capture("instructions");
  const auto& props = con.oDaoJuList->children();
  ASSERT_FALSE(props.empty());
  for (const auto& row : props) {
    // A hidden row paints nothing, so looking for its icon would fail.
    if (!row->activeSelf()) continue;
    GameObject* icon = row->transform().Find("djicon")->gameObject();
    EXPECT_GT(countNear(page1, pixelOf(icon, b.height), 15, drawn), 100) << "icon of " << row->name;
  }
  EXPECT_GT(countNear(page1, pixelOf(con.tPageNum->gameObject(), b.height), 30, bright), 20);

  b.w.click(con.bRightBut.get());
  b.w.advance(0.6);
  EXPECT_EQ(con.tPageNum->text, "2/2");
  const FramePixels page2 = b.w.capture("instructions-obstacles");
  // This row is looked up after the page turn, and its icon must be found at the place it has now.
  // The props list is still held by reference, so the same first row can be checked for having
  // moved past the window's left edge.
  GameObject* firstObstacle = con.oZhangAiList->children().front().get();
  GameObject* icon = firstObstacle->transform().Find("djicon")->gameObject();
  EXPECT_GT(countNear(page2, pixelOf(icon, b.height), 15, drawn), 100) << "obstacle icon";
  // Page 1 slid out of the viewport: its first icon's place now shows page 2's.
  EXPECT_LT(RectTransform::Of(props.front().get())->screenPosition().x, 0);
}

TEST(SetupScreens, ConsentAsksWithAnswerAndLinkButtons) {
  Booted b;
  ASSERT_TRUE(b.ok) << "no window: run under xvfb-run";
  UICanvasCon::inst->OpenGdprWin(1);
  b.w.advance(0.1);
  UIGdprCon& con = *UICanvasCon::inst->uigdprcon;
  UIGameObjList& list = *con.UIGameObj;
  const FramePixels shot = b.w.capture("consent");
  EXPECT_GT(countNear(shot, pixelOf(b.control(list, 1), b.height), 20, green), 600) << "agree";
  EXPECT_GT(countNear(shot, pixelOf(b.control(list, 3), b.height), 15, blue), 400) << "terms";
  EXPECT_GT(countNear(shot, pixelOf(b.control(list, 4), b.height), 15, blue), 400) << "privacy";
  // Thin glyphs cover little of their box: 200 bright pixels are enough out of 161 x 161 = 25921,
  // while the solid buttons above must fill over a third of their squares.
  EXPECT_GT(countNear(shot, pixelOf(b.control(list, 2), b.height), 80, bright), 200) << "text";

  // Declining takes two steps: control 5 leads to the details, where control 7 is the red button
  // that closes the window.
  b.w.click(b.control(list, 5));
  const FramePixels details = b.w.capture("consent-details");
  EXPECT_GT(countNear(details, pixelOf(b.control(list, 7), b.height), 20, red), 600) << "decline";
  b.w.click(b.control(list, 7));
  EXPECT_FALSE(con.isShown());
}
