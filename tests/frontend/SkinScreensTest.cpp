// The ball-skin windows in a real window: the skins list, then the skin window opened from a
// row with the mouse, its showcase balls in flight in the window's picture.
#include <gtest/gtest.h>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemLocale.h"
#include "engine/render/Camera.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "lobby/OneButtleCon.h"
#include "lobby/UIButtleCon.h"
#include "lobby/UIButtleWinCon.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIGameObjList.h"
#include "profile/NetLiving.h"
#include "scene/BoardScene.h"
#include "tests/frontend/HeldLanguage.h"
#include "tests/frontend/WindowGame.h"

namespace {
bool skinWhite(Color c) {
  return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}
// Measures the spread between the strongest and weakest channel, so greys, black and white score 0
// while (0.9, 0.5, 0.2) scores 0.7 and passes.
bool colourful(Color c) {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.3f;
}
bool lit(Color c) {
  return luma(c) > 0.3f;
}

// Where a showcase ball shows in the skin window's picture: its point through the showcase
// camera, laid onto the picture's rectangle on the screen.
Vector2 inPicture(const Camera& camera, Vector3 world, GameObject* picture) {
  // The camera's point is in pixels of the full screen; dividing by the screen size turns it into
  // shares u and v, which fit the picture whatever its size.
  const Vector3 s = camera.WorldToScreenPoint(world);
  const float u = s.x / static_cast<float>(Screen::width());
  const float v = s.y / static_cast<float>(Screen::height());
  Vector2 corners[4];
  RectTransform::Of(picture)->GetScreenCorners(corners);
  // Corners 0 and 2 are opposite, bottom-left and top-right. With a picture from x = 100 to 300, u
  // = 0.25 gives 100 + 0.25 * 200 = 150.
  return {corners[0].x + u * (corners[2].x - corners[0].x),
          corners[0].y + v * (corners[2].y - corners[0].y)};
}

// Every row's description is read whole in the window's own font.
void expectDescriptionsFit(WindowGame& w, UIButtleCon& list) {
  for (int i = 0; i < list.mLoopListView->ItemTotalCount(); ++i) {
    // The list hands out an item only for a row it currently shows, so each row is scrolled into
    // view first and given a few frames.
    list.mLoopListView->MovePanelToItemIndex(i, 0);
    w.advance(0.05);
    LoopListViewItem* item = list.mLoopListView->GetShownItemByItemIndex(i);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(item, nullptr) << "row " << i;
    const Text& desc = *item->gameObject()->GetComponent<OneButtleCon>()->tDesc;
    EXPECT_TRUE(desc.layout().fits) << "row " << i << ": " << desc.text;
  }
}
}  // namespace

TEST(SkinScreens, TheListAndAShowcaseInFlight) {
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  GameScene scene;
  ASSERT_TRUE(w.boot(scene));
  NetLiving& hero = *scene.root->HeroPlayer;
  hero.userData.szLuckButtleList = {0, 5};
  hero.userData.nowButtleId = 0;
  hero.userData.diamond = 50;
  const int height = w.sdl().screenHeight();

  UICanvasCon::inst->OpenButtleWin();
  w.advance(0.4);
  UIButtleCon& list = *UIButtleCon::inst;
  ASSERT_EQ(list.szButtleList.front(), 0);
  const FramePixels shot = w.capture("skins");
  GameObject* title = list.UIGameObj->Get_GameObj(0);
  EXPECT_GT(countNear(shot, pixelOf(title, height), 40, skinWhite), 40) << "the title";
  Vector2 view[4];
  // Corner 0 gives the bottom edge and corner 1 the top, in screen points whose y grows upwards.
  RectTransform::Of(list.mLoopListView->gameObject())->GetScreenCorners(view);
  int rows = 0;
  for (int i = 0; i < list.mLoopListView->ItemTotalCount(); ++i) {
    LoopListViewItem* item = list.mLoopListView->GetShownItemByItemIndex(i);
    // Rows out of view have no item.
    if (!item) continue;
    OneButtleCon* row = item->gameObject()->GetComponent<OneButtleCon>();
    const float y = RectTransform::Of(row->icon->gameObject())->screenPosition().y;
    // The icon's centre must lie at least 60 pixels inside both edges, so the 12-pixel box
    // searched around it stays within the list's height.
    if (y < view[0].y + 60 || y > view[1].y - 60) continue;  // cut by the list's edge
    const Px icon = pixelOf(row->icon->gameObject(), height);
    ++rows;
    EXPECT_GT(countNear(shot, icon, 12, lit), 200) << "the icon of row " << i;
    EXPECT_GT(countNear(shot, pixelOf(row->bBuyBut.get(), height), 30, skinWhite), 5)
        << "the price or state on the buy button of row " << i;
  }
  EXPECT_GE(rows, 4) << "rows fill the list";

  // The mouse on a row's view button opens the skin window over the list.
  OneButtleCon* row =
      list.mLoopListView->GetShownItemByItemIndex(2)->gameObject()->GetComponent<OneButtleCon>();
  const int skin = row->buttlexml->id;
  w.click(row->bLookBut.get());
  UIButtleWinCon& window = *UIButtleWinCon::inst;
  ASSERT_TRUE(window.isShown());
  GameContrl& game = *scene.game;
  // Waits up to 5 s for the fifth ball; the 0.8 s after it gives them time to fly into the
  // picture.
  ASSERT_TRUE(w.stepUntil([&] { return game.oSenceButtleList->children().size() == 5; }, 5));
  w.advance(0.8);
  const Camera* camera =
      game.oSenceStage->transform().Find("sencecamera")->gameObject()->GetComponent<Camera>();
  const FramePixels showcase = w.capture("skin-showcase");
  GameObject* picture = window.Rawimg->gameObject();
  int ballsSeen = 0;
  for (const auto& ball : game.oSenceButtleList->children()) {
    const Px at = pixelAt(inPicture(*camera, ball->transform().position(), picture), height);
    // Radius 2 is a 5 x 5 box, so a ball counts as seen when at least 12 of its 25 pixels are lit.
    ballsSeen += countNear(showcase, at, 2, lit) >= 12 ? 1 : 0;
  }
  // One of the five balls may go unseen without failing the test.
  EXPECT_GE(ballsSeen, 4) << "skin " << skin << ": the balls fly in the picture";
  EXPECT_GT(countNear(showcase, pixelOf(picture, height), 120, colourful), 500)
      << "the showcase board's bricks";
  EXPECT_GT(countNear(showcase, pixelOf(window.tName->gameObject(), height), 60, skinWhite), 30)
      << "the skin's name";

  SdlPlatform::pushKeyEvent(KeyCode::Escape);
  w.advance(0.4);
  EXPECT_FALSE(window.isShown());
  // The showcase runs in the scene's own GameContrl, so its balls must be gone once the window
  // closes.
  EXPECT_TRUE(game.oSenceButtleList->children().empty());
  EXPECT_TRUE(list.isShown()) << "the back key closed only the top window";
  // Comes last because it scrolls the list, and the row checks above rely on the position it
  // opened in.
  expectDescriptionsFit(w, list);
}

// French has the longest descriptions; they take a smaller font rather than lose a line.
TEST(SkinScreens, RowDescriptionsFitInFrench) {
  // Declared before the window so that the boot runs in French; being destroyed in reverse order,
  // the language is released last.
  const HeldLanguage held(SystemLanguage::French);
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  GameScene scene;
  ASSERT_TRUE(w.boot(scene));
  // Without this check the descriptions could pass in another, shorter language.
  ASSERT_EQ(globalData::lang, "fr");
  UICanvasCon::inst->OpenButtleWin();
  w.advance(0.4);
  expectDescriptionsFit(w, *UIButtleCon::inst);
}
