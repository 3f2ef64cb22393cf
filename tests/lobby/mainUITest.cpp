// The lobby on the booted game: map rows and the scroll to a level, preview and start, the
// unlock and extra-ball videos, and the way back from a level.
#include <gtest/gtest.h>

#include <functional>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/render/Camera.h"
#include "lobby/UIButtleCon.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIClick.h"
#include "lobby/UISetupUI.h"
#include "lobby/UIStarRewardCon.h"
#include "lobby/UIStore.h"
#include "tests/lobby/LobbyFixture.h"
#include "util/Fun.h"

namespace {
// The level shown in chapter cell `c` of the shipped map.
int levelAt(LobbyFixture& f, int c) {
  // The found entry is dereferenced without a check, so `c` must be a cell the map holds; cells
  // count from 1.
  return f.play.root().mainMapListXMLDict.find(c)->mapid;
}
}  // namespace

TEST(mainUI, BootEndsOnTheMapScrolledToTheFrontierRow) {
  LobbyFixture f;
  mainUI& lobby = f.lobby();
  EXPECT_TRUE(lobby.gameObject()->activeSelf());
  EXPECT_TRUE(f.list().gameObject()->activeSelf());
  EXPECT_TRUE(lobby.DownButList->activeSelf());
  EXPECT_TRUE(lobby.topObj->activeSelf());
  EXPECT_FALSE(lobby.startbutObj->activeSelf());
  EXPECT_FALSE(lobby.oAddButtle->activeSelf());
  EXPECT_FALSE(f.hud().gameObject()->activeSelf());
  const int entries = static_cast<int>(f.play.root().mainMapListXMLDict.size());
  // Four cells share a row, and adding 3 before the division rounds up, so a partly filled last
  // row still counts: 8 entries make 2 rows, 9 make 3.
  EXPECT_EQ(f.list().ItemTotalCount(), (entries + 3) / 4);
  EXPECT_EQ(lobby.zsNum->text, std::to_string(f.hero().userData.diamond));

  // The row at the top is one above the level's row, never above the first.
  const struct {
    // With whole-number division the expected row is (cell - 1) / 4 - 1, held at 0. Cell 9 lies in
    // row 2 and gives 1, cell 13 lies in row 3 and gives 2, cell 40 lies in row 9 and gives 8.
    // Cells 1 to 8 lie in rows 0 and 1, so both give 0. The pairs sit on both sides of a row
    // change.
    int cell, row;
  } cases[] = {{1, 0}, {4, 0}, {5, 0}, {8, 0}, {9, 1}, {12, 1}, {13, 2}, {40, 8}};
  for (const auto& c : cases) {
    f.showMapAt(levelAt(f, c.cell));
    EXPECT_EQ(f.firstShownRow(), c.row) << "cell " << c.cell;
    EXPECT_NE(f.node(levelAt(f, c.cell)), nullptr) << "cell " << c.cell << " in view";
  }
}

TEST(mainUI, NineCellsMakeThreeRowsAndTheCellsPastTheEndShowNothing) {
  LobbyFixture f;
  // A reference to the game's own table, not a copy: the assignment below replaces what the lobby
  // reads. The nine entries are copied out first, because that assignment discards the rest of the
  // table.
  auto& cells = f.play.root().mainMapListXMLDict;
  OrderedDict<int, mainMapXML> nine;
  for (int c = 1; c <= 9; ++c) nine.set(c, *cells.find(c));
  cells = nine;
  // The list was built from the full map at boot, so it has to be built again before the row count
  // can follow the shortened table.
  f.lobby().OnCreateList(0);
  f.t.step();
  ASSERT_EQ(f.list().ItemTotalCount(), 3);
  // Row index 2 holds cells 9 to 12. Cell 9 is the last entry, so node 0 is filled and nodes 1 to
  // 3 have nothing to show; body, background and connector must all be hidden, or a reused row
  // could show an old level.
  LoopListViewItem* last = f.list().GetShownItemByItemIndex(2);
  ASSERT_NE(last, nullptr);
  const auto& nodes = last->gameObject()->GetComponent<OneMapGroup>()->mItemList;
  EXPECT_TRUE(nodes[0]->itembg->gameObject()->activeSelf()) << "cell 9";
  for (int k = 1; k < 4; ++k) {
    SCOPED_TRACE("cell " + std::to_string(9 + k));
    EXPECT_FALSE(nodes[k]->oBody->activeSelf());
    EXPECT_FALSE(nodes[k]->itembg->gameObject()->activeSelf());
    EXPECT_FALSE(nodes[k]->oLinkObj->activeSelf());
  }
}

TEST(mainUI, ATapPreviewsTheLevelAndTwoQuickStartsStartItOnce) {
  LobbyFixture f;
  mainUI& lobby = f.lobby();
  f.tap(1);
  ASSERT_TRUE(f.t.stepUntil([&] { return lobby.InPreview(); }, 5));
  EXPECT_FALSE(f.list().gameObject()->activeSelf());
  EXPECT_FALSE(lobby.DownButList->activeSelf());
  EXPECT_FALSE(lobby.topObj->activeSelf());
  EXPECT_TRUE(lobby.oAddButtle->activeSelf());
  EXPECT_EQ(lobby.m_nSelectItemLevel, 1);
  EXPECT_TRUE(f.g().oSenceStage_1->activeSelf());
  EXPECT_FALSE(f.g().BoardCells().empty()) << "the level's board is laid out";
  // The camera glides over the board in 0.3 s, then the start button pulses.
  f.t.advance(0.4);
  const Transform& camera = f.play.root().mainCamera->transform();
  // The target position comes from the level's own table entry, while the tilt is a shared
  // constant. The position is compared by the length of the difference, so one tolerance covers
  // all three axes.
  const Vector3 goal = f.play.root().AllMainMapLuckDict.find(1)->vCamera;
  EXPECT_NEAR(glm::length(camera.position() - goal), 0, 1e-3);
  EXPECT_NEAR(camera.eulerAngles().x, globalData::YuLanCamareRot.x, 1e-3);
  EXPECT_TRUE(lobby.startbutEffect.IsPlaying());

  // The start count is compared as a difference, so starts made earlier do not matter.
  const int before = f.starts();
  // Both calls happen before another frame runs, so the second arrives while the first start is
  // still under way. It must be swallowed, or the level would be started twice.
  lobby.OnStartGame();
  lobby.OnStartGame();
  ASSERT_TRUE(f.t.stepUntil([&] { return f.g().nStartGame == 1; }, 5));
  EXPECT_EQ(f.starts() - before, 1);
  EXPECT_EQ(f.g().m_nGameLevel, 1);
  EXPECT_EQ(f.g().beginGameType, 1);
  EXPECT_FALSE(lobby.gameObject()->activeSelf());
  EXPECT_TRUE(f.hud().gameObject()->activeSelf());
  // Starting uses up the choice: 0 means that no level is selected, which the next test relies on
  // when it calls the start without a preview.
  EXPECT_EQ(lobby.m_nSelectItemLevel, 0);
}

TEST(mainUI, BackFromAPreviewShowsTheMapWithoutStarting) {
  LobbyFixture f;
  f.preview(1);
  f.pressBackKey();
  EXPECT_FALSE(f.lobby().InPreview());
  EXPECT_TRUE(f.list().gameObject()->activeSelf());
  EXPECT_FALSE(f.g().oSenceStage_1->activeSelf());
  EXPECT_EQ(f.lobby().m_nSelectItemLevel, 0);
  // Leaving the preview has reset the choice to 0, so this call has no level to start. The half
  // second after it gives a delayed start time to show up.
  f.lobby().OnStartGame();
  f.t.advance(0.5);
  EXPECT_EQ(f.g().m_nGameLevel, 0) << "nothing chosen, nothing started";
  // And through its button.
  f.preview(1);
  f.click(f.lobby().backBut);
  EXPECT_FALSE(f.lobby().InPreview());
}

TEST(mainUI, TheUnlockVideoOpensAndPreviewsTheLevelOnlyWhenWatched) {
  // The three cases share the same steps and differ in how the video ends, given as a pointer to
  // the SDK method that ends it. A new fixture per case keeps an unlock from reaching the next
  // one.
  const struct {
    const char* how;
    void (DesktopSdk::*end)();
    bool unlocked;
  } cases[] = {{"watched", &DesktopSdk::completeVideo, true},
               {"given up", &DesktopSdk::closeVideoEarly, false},
               {"failed", &DesktopSdk::failVideo, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    LobbyFixture f;
    // Level 17 is unlocked by a video; it waits for one.
    ASSERT_EQ(f.play.root().AllMainMapLuckDict.find(17)->nLuckType, 1);
    // State 0 is an entry that is shown but still locked. It is set before the map is scrolled
    // there, so that the row is filled from this state and the tap leads to the video instead of
    // the preview.
    f.hero().userData.mapLuckDict[17] = 0;
    f.sdk->setVideoAvailable(true);
    f.showMapAt(17);
    OneMapItem* node = f.node(17);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->oTypeImg->gameObject()->activeSelf()) << "the video mark";
    f.tap(17);
    // The button is off while the video runs, so a second tap cannot ask for another one. It has
    // to come back on after all three endings, or a failed video would leave the level out of
    // reach.
    EXPECT_FALSE(UIClick::IsInteractable(node->eventBut.get())) << "pressed once";
    ASSERT_TRUE(f.sdk->isPlayingVideo());
    (f.sdk->*c.end)();
    f.t.step();
    f.t.step();
    EXPECT_TRUE(UIClick::IsInteractable(node->eventBut.get()));
    EXPECT_EQ(*f.hero().userData.mapLuckDict.find(17), c.unlocked ? 1 : 0);
    // The wait itself returns whether the preview came up. For the two unsuccessful endings it
    // must run to its limit and return false, which also catches a preview that opens late.
    EXPECT_EQ(f.t.stepUntil([&] { return f.lobby().InPreview(); }, 1), c.unlocked);
    EXPECT_EQ(f.lobby().m_nSelectItemLevel, c.unlocked ? 17 : 0);
  }
}

TEST(mainUI, TheExtraBallVideoAddsFiveBallsToTheLevelItStartsOnly) {
  LobbyFixture f;
  mainUI& lobby = f.lobby();
  // No video loaded: the button is dimmed and takes no taps.
  f.preview(1);
  EXPECT_FALSE(UIClick::IsInteractable(lobby.oAddButtle.get()));
  EXPECT_TRUE(lobby.tJzzTxt->activeSelf());
  // Loaded: the lobby looks again within 2 s.
  f.sdk->setVideoAvailable(true);
  // Slightly more than the 2 s between two looks, so at least one look falls into this span
  // whatever the phase of the timer.
  f.t.advance(2.1);
  ASSERT_TRUE(UIClick::IsInteractable(lobby.oAddButtle.get()));
  EXPECT_TRUE(lobby.oAddButtleLuck->activeSelf());
  EXPECT_FALSE(lobby.tJzzTxt->activeSelf());

  // Given up: nothing starts, the button works again.
  f.click(lobby.oAddButtle);
  ASSERT_TRUE(f.sdk->isPlayingVideo());
  f.sdk->closeVideoEarly();
  f.t.step();
  f.t.step();
  EXPECT_TRUE(lobby.InPreview());
  // An unfinished video must leave no balls credited, or an ordinary start afterwards would hand
  // them out.
  EXPECT_EQ(f.hero().m_nAdsAddButtleNum, 0);

  // Watched: the level starts with five more balls.
  f.sdk->setVideoAvailable(true);
  f.t.advance(1);
  f.click(lobby.oAddButtle);
  ASSERT_TRUE(f.sdk->isPlayingVideo());
  f.sdk->completeVideo();
  // The ball limit is read once the level runs and its ball object exists; the start flag alone is
  // not taken as enough.
  ASSERT_TRUE(f.t.stepUntil([&] { return f.g().nStartGame == 1 && f.g().oBullet; }, 5));
  // The level's own ball count is the base for both halves of the test: volley + 5 after the
  // video, plain volley after the second preview.
  const int volley = f.g().mapXmlData->nButtleNum;
  EXPECT_EQ(f.g().m_nMaxButtleNum, volley + 5);

  // Leaving it and previewing again drops them.
  f.hud().OnCallBackMainui();
  f.t.step();
  f.preview(1);
  // The credit is gone by the time the preview is open, before the start button is pressed. The
  // second start therefore cannot pick up the five balls paid for by the first one.
  EXPECT_EQ(f.hero().m_nAdsAddButtleNum, 0);
  f.click(lobby.beginGameBut);
  ASSERT_TRUE(f.t.stepUntil([&] { return f.g().nStartGame == 1 && f.g().oBullet; }, 5));
  EXPECT_EQ(f.g().m_nMaxButtleNum, volley);
}

TEST(mainUI, LeavingAWonLevelShowsTheMapAtItWithTheNewStates) {
  LobbyFixture f;
  f.preview(1);
  f.click(f.lobby().beginGameBut);
  ASSERT_TRUE(f.t.stepUntil([&] { return f.g().nStartGame == 1 && f.g().oBullet; }, 5));
  // A three-star win, then the result's go-on.
  f.hud().UpdateSorceNum(f.hud().mapBaseXmlDict->nTriStar);
  // The score was raised to the three-star mark beforehand, because the result takes its stars
  // from the score reached by then.
  f.g().OnStartResultGame();
  ASSERT_TRUE(f.t.stepUntil([&] { return f.shown(f.hud().xygbut); }, 5));
  f.t.advance(2);
  // The first claimable star tier opens the star window over the result once: closed first.
  if (UICanvasCon::inst->uiStarRewardCon->isShown()) {
    f.pressBackKey();
    f.t.advance(0.5);
  }
  f.click(f.hud().xygbut);
  ASSERT_TRUE(f.lobby().gameObject()->activeSelf());
  EXPECT_FALSE(f.hud().gameObject()->activeSelf());
  EXPECT_FALSE(f.lobby().InPreview());
  EXPECT_EQ(f.firstShownRow(), 0);
  OneMapItem* passed = f.node(1);
  OneMapItem* next = f.node(2);
  ASSERT_NE(passed, nullptr);
  ASSERT_NE(next, nullptr);
  // State 2 is a passed level and 1 an open one. Winning level 1 has to change both nodes: its own
  // to passed, with the other background and connector colour, and level 2's to open and tappable.
  EXPECT_EQ(passed->nIsLuck, 2);
  EXPECT_EQ(f.spriteOf(passed->itembg.get()), "UI/image/mainui/gk");
  EXPECT_EQ(passed->oD2->color, Fun::StrToColor("2169ec", 1)) << "a passed level's connector";
  EXPECT_EQ(next->nIsLuck, 1);
  EXPECT_TRUE(next->oBody->activeSelf());
  EXPECT_TRUE(UIClick::IsInteractable(next->eventBut.get()));
  EXPECT_EQ(f.spriteOf(next->itembg.get()), "UI/image/mainui/gk2");
  const Transform& stars = passed->oStarList->transform();
  // The loop covers all children of the star list, so one star left unlit after the three-star win
  // fails the test.
  for (int k = 0; k < stars.childCount(); ++k)
    EXPECT_EQ(f.spriteOf(stars.GetChild(k)->gameObject()->GetComponent<Image>()),
              "UI/image/gameui/xxing");
}

TEST(mainUI, TheBottomBarOpensEachWindowAndTheBackKeyClosesIt) {
  LobbyFixture f;
  UICanvasCon& root = *UICanvasCon::inst;
  // Each row pairs a button with a check that is run later. The checks are functions because the
  // answer must be read anew on each frame of the wait, first for open and then, negated, for
  // closed.
  const struct {
    const char* name;
    Ref<GameObject> button;
    std::function<bool()> shown;
  } cases[] = {
      {"skins", f.lobby().tqbut, [] { return UIButtleCon::inst->isShown(); }},
      {"shop", f.lobby().lbbut, [] { return UIStore::inst->isShown(); }},
      {"star reward", f.lobby().XingBut, [&] { return root.uiStarRewardCon->isShown(); }},
      {"settings", f.lobby().shezhibut,
       [] { return UISetupUI::inst->gameObject()->activeInHierarchy(); }},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.button, nullptr) << c.name;
    window_test::click(f.t, c.button.get());
    EXPECT_TRUE(f.t.stepUntil(c.shown, 2)) << c.name << " opens";
    f.t.advance(0.5);
    // The same key closes all four windows. The next row then presses a button of the bottom bar,
    // so a window that stayed open would already fail here and not disturb the following case.
    f.pressBackKey();
    EXPECT_TRUE(f.t.stepUntil([&] { return !c.shown(); }, 2)) << c.name << " closes";
    f.t.advance(0.5);
  }
}
