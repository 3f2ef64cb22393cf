// The lobby in a real window: the map with passed, open and locked levels, and a previewed level
// behind the start button.
#include <gtest/gtest.h>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/platform/SystemLocale.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "lobby/OneMapGroup.h"
#include "lobby/OneMapItem.h"
#include "lobby/mainUI.h"
#include "profile/NetLiving.h"
#include "scene/BoardScene.h"
#include "scene/SoundScene.h"
#include "tests/frontend/HeldLanguage.h"
#include "tests/frontend/WindowGame.h"

namespace {
// Channels run from 0 to 1. The cap on blue is what keeps white out: (1, 1, 1) passes the red and
// green floors but fails b < 0.45.
bool mapGold(Color c) {
  return c.r > 0.8f && c.g > 0.6f && c.b < 0.45f;
}
bool magenta(Color c) {
  return c.r > 0.7f && c.b > 0.6f && c.g < 0.45f;
}
// Tests that the channels lie close together as well as that they are bright, so a tinted pixel
// such as (0.8, 0.6, 0.6) fails on its red-green gap of 0.2, while plain white passes.
bool grey(Color c) {
  return c.r > 0.55f && std::fabs(c.r - c.g) < 0.12f && std::fabs(c.g - c.b) < 0.15f;
}
bool mapGreen(Color c) {
  return c.g > 0.55f && c.r < 0.4f && c.b < 0.55f;
}
// The gap between the strongest and weakest channel stands for saturation: any grey, black or
// white gives 0, while (0.9, 0.2, 0.3) gives 0.7 and passes, whatever its hue.
bool colourful(Color c) {
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 0.4f;
}

// Searches the rows the list has on show, so a level whose row is not shown comes back as nullptr,
// just like an unknown one. The pointer is borrowed from the row's group. Slots without level data
// are passed over before their id is asked for.
OneMapItem* nodeOf(LoopListView& list, int level) {
  for (int row = 0; row < list.ItemTotalCount(); ++row)
    if (LoopListViewItem* item = list.GetShownItemByItemIndex(row))
      for (auto& n : item->gameObject()->GetComponent<OneMapGroup>()->mItemList)
        if (n && n->mapBaseXml && n->GetMapId() == level) return n.get();
  return nullptr;
}
}  // namespace

TEST(LobbyScreens, TheMapAndAPreviewedLevel) {
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  GameScene scene;
  ASSERT_TRUE(w.boot(scene));
  mainUI& lobby = *scene.lobby;
  const int height = w.sdl().screenHeight();

  // Level 1 passed with three stars, level 2 with one, level 3 open, the rest locked.
  UserData& record = scene.root->HeroPlayer->userData;
  // A level with no entry here is the locked case, which is why level 4 is left out. Level 1's
  // score is taken from its own three-star threshold, so the test holds if the level data changes.
  record.mapLuckDict[1] = 2;
  record.mapLuckDict[2] = 2;
  record.mapLuckDict[3] = 1;
  record.GuanKaDicts[1].score = scene.root->mapBaseXMLDict.find(1)->nTriStar;
  record.GuanKaDicts[2].score = 1;
  record.lv = 3;
  // The record has to be complete by now: the nodes checked below are the ones on show after this
  // call, and the picture is taken from them.
  lobby.OnCreateList(1);
  w.advance(0.3);
  // One picture serves all the map checks. The positions are read from the live objects, so no
  // frame may be stepped between the capture and the last of these counts.
  const FramePixels map = w.capture("lobby");
  LoopListView& list = *lobby.mLoopListView;
  OneMapItem* passed = nodeOf(list, 1);
  OneMapItem* oneStar = nodeOf(list, 2);
  OneMapItem* open = nodeOf(list, 3);
  OneMapItem* locked = nodeOf(list, 4);
  ASSERT_TRUE(passed && oneStar && open && locked);
  for (int k = 1; k <= 3; ++k) {
    Transform* star = passed->oStarList->transform().Find(std::to_string(k));
    EXPECT_GT(countNear(map, pixelOf(star->gameObject(), height), 8, mapGold), 20) << "star " << k;
  }
  EXPECT_GT(countNear(map, pixelOf(oneStar->oStarList->transform().Find("1")->gameObject(), height),
                      8, mapGold),
            20);
  // The same colour test turned round: a few stray gold pixels are tolerated, but a lit star,
  // which must give more than 20, cannot pass.
  EXPECT_LT(countNear(map, pixelOf(oneStar->oStarList->transform().Find("3")->gameObject(), height),
                      8, mapGold),
            5)
      << "an empty star";
  EXPECT_GT(countNear(map, pixelOf(open->itembg->gameObject(), height), 60, magenta), 100)
      << "the open level's ring";
  EXPECT_GT(countNear(map, pixelOf(locked->oSuoImg->gameObject(), height), 25, grey), 150)
      << "a lock";
  EXPECT_GT(countNear(map, pixelOf(lobby.zsNum->gameObject(), height), 30,
                      [](Color c) { return luma(c) > 0.8f; }),
            30)
      << "the diamond count";

  // A tap on level 3: its board behind the start button.
  w.advance(kFrame);
  const Vector2 at = RectTransform::Of(open->gameObject())->screenPosition();
  // Press and release are sent with time stepped between them, so the game meets them in separate
  // frames, as with a real tap.
  w.mouse(SdlPlatform::PointerEvent::Down, at);
  w.advance(0.05);
  w.mouse(SdlPlatform::PointerEvent::Up, at);
  ASSERT_TRUE(w.stepUntil([&] { return lobby.InPreview(); }, 5));
  w.advance(0.5);
  const FramePixels preview = w.capture("preview");
  EXPECT_GT(countNear(preview, pixelOf(lobby.beginGameBut.get(), height), 30, mapGreen), 1500)
      << "the start button";
  int bricks = 0;
  for (ItemObjCon* cell : scene.game->BoardCells()) {
    // Bricks stand in the scene, not on the canvas, so their place in the picture comes from
    // projecting through the main camera rather than from pixelOf.
    const Vector3 s = Camera::main()->WorldToScreenPoint(cell->transform().position());
    bricks += countNear(preview, pixelAt(Vector2(s.x, s.y), height), 4, colourful) > 20 ? 1 : 0;
  }
  EXPECT_GT(bricks, 5) << "the level's bricks in their colours";
}

// The CJK faces' lines are taller than many label boxes; the lobby's numbers show all the same.
TEST(LobbyScreens, InJapaneseTheLobbysNumbersShow) {
  // Set before the game boots, since the boot is where the language is taken up, and declared
  // first so that it outlives the window and the scene.
  const HeldLanguage held(SystemLanguage::Japanese);
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  GameScene scene;
  ASSERT_TRUE(w.boot(scene));
  ASSERT_EQ(globalData::lang, "ja");
  w.advance(0.5);
  for (const Text* label : {mainUI::inst->zsNum.get(), mainUI::inst->TxingTime.get()}) {
    ASSERT_NE(label, nullptr);
    ASSERT_FALSE(label->text.empty());
    const TextLayoutResult laid = label->layout();
    ASSERT_EQ(laid.pieces.size(), 1u) << label->text;
    // A single piece equal to the whole text means the layout neither dropped the line for its
    // height nor broke it up.
    EXPECT_EQ(laid.pieces[0].text, label->text);
  }
  const FramePixels shot = w.capture("lobby-ja");
  const Px diamonds = pixelOf(mainUI::inst->zsNum->gameObject(), w.sdl().screenHeight());
  EXPECT_GT(countNear(shot, diamonds, 30, [](Color c) { return luma(c) > 0.6f; }), 40)
      << "the diamond count is drawn";
}
