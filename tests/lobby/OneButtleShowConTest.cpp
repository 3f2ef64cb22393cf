// The ball skins from a held level: the pause window's pulsing shortcut to the skins list and
// its tiles of skins not owned, each opening its skin window over the paused level.
#include <set>

#include "boot/Language.h"
#include "engine/ui/RawImage.h"
#include "lobby/OneButtleShowCon.h"
#include "tests/lobby/SkinsFixture.h"

namespace {
// Starts level 1 for a player with a given set of skins and pauses it with the back key, then
// works the skin shortcut and tiles of the pause window. The tests follow a click from there into
// the skins list or a skin's own window and back, and check that the level stays paused
// (nStartGame 2) and its board unchanged meanwhile. Setup uses EXPECT because ASSERT cannot return
// from a constructor.
struct PauseFixture : SkinsFixture {
  PauseFixture() {
    player({0, 3, 4}, 0);
    EXPECT_TRUE(play.startLevel(1));
    hud().OnCloseGuideEvent();
    window_test::pressBack(t);
  }
  // Keeps the overlay's order and skips tiles that are switched off. The pointers are borrowed
  // from the overlay's list, so they must not outlive the fixture.
  std::vector<OneButtleShowCon*> shownTiles() {
    std::vector<OneButtleShowCon*> out;
    for (const auto& tile : hud().szButtleShowList)
      if (tile->gameObject()->activeInHierarchy()) out.push_back(tile.get());
    return out;
  }
};
}  // namespace

TEST(OneButtleShowCon, ThePauseOffersTheListAndFourSkinsNotOwned) {
  PauseFixture f;
  gameBodyUI& hud = f.hud();
  ASSERT_EQ(hud.nOpenType, 2);
  ASSERT_TRUE(hud.oButtleShow->activeInHierarchy());
  EXPECT_EQ(hud.oButtleTxt->text, Language::GetLang(10075));
  // One pulse takes 2.4 s: 1.2 s up to 1.1 times the size and 1.2 s back to 1.
  f.t.advance(1.2);
  EXPECT_NEAR(hud.oButtleImg->transform().localScale().x, 1.1f, 0.01f) << "the picture pulses";
  f.t.advance(1.2);
  EXPECT_NEAR(hud.oButtleImg->transform().localScale().x, 1.0f, 0.01f);

  const std::vector<OneButtleShowCon*> tiles = f.shownTiles();
  ASSERT_EQ(tiles.size(), 4u);
  // A set drops repeats, so two tiles offering the same skin would leave fewer than four ids.
  std::set<int> drawn;
  for (OneButtleShowCon* tile : tiles) {
    ASSERT_TRUE(tile->buttlexml);
    drawn.insert(tile->m_nButtleID);
    EXPECT_FALSE(f.owns(tile->m_nButtleID)) << tile->m_nButtleID;
    EXPECT_EQ(tile->tLabel->text, Language::GetLang(10075));
  }
  EXPECT_EQ(drawn.size(), 4u) << "four different skins";

  f.click(hud.bButtonButtle);
  f.t.advance(0.3);
  EXPECT_TRUE(f.list().isShown()) << "the shortcut opens the skins list";
  window_test::pressBack(f.t);
  f.t.advance(0.3);
  EXPECT_FALSE(f.list().isShown());
  EXPECT_TRUE(hud.oResultUI->activeInHierarchy()) << "the back key closed the list only";
  EXPECT_EQ(f.g().nStartGame, 2);
  f.click(hud.xygbut);
  EXPECT_FALSE(hud.oButtleShow->activeInHierarchy()) << "gone with the pause";
}

TEST(OneButtleShowCon, ATileOpensItsSkinOverThePausedLevelWhichStaysAsItWas) {
  PauseFixture f;
  // Recorded before the window opens, because its showcase sends out five balls of its own while
  // the level's rows and cells must stay as they are.
  const int rows = f.g().m_nStartRow;
  const size_t cells = f.g().StageItemList_1->children().size();
  OneButtleShowCon* tile = f.shownTiles().front();
  const int skin = tile->m_nButtleID;
  f.click(tile->gameObject());
  f.t.advance(0.3);
  UIButtleWinCon& window = f.window();
  ASSERT_TRUE(window.isShown());
  EXPECT_EQ(window.sOpenType, "gamePause");
  EXPECT_EQ(window.mapButtleXml->id, skin);
  ASSERT_TRUE(f.t.stepUntil([&] { return f.showcaseBalls() == 5; }, 5)) << "flies while paused";
  EXPECT_EQ(f.g().nStartGame, 2);
  window_test::pressBack(f.t);
  f.t.advance(0.3);
  EXPECT_FALSE(window.isShown());
  EXPECT_EQ(f.showcaseBalls(), 0u);
  EXPECT_EQ(f.g().m_nStartRow, rows);
  EXPECT_EQ(f.g().StageItemList_1->children().size(), cells) << "the level's board is untouched";
}

TEST(OneButtleShowCon, LabelsTheSkinInPlayAndIgnoresSkinsTheTableDoesNotOffer) {
  PauseFixture f;
  OneButtleShowCon* tile = f.shownTiles().front();
  tile->SetData(f.g().nUseButtleType);
  EXPECT_EQ(tile->tLabel->text, Language::GetLang(10024));
  // Naming another skin as the one in use must take the in-use label off this tile, even though
  // the tile's own skin has not changed.
  tile->ChangeUseStat(tile->m_nButtleID + 1);
  EXPECT_EQ(tile->tLabel->text, Language::GetLang(10075));
  // An id that is not offered leaves the tile without skin data, and a click on it then opens no
  // window.
  tile->SetData(2);  // not offered
  EXPECT_FALSE(tile->buttlexml);
  f.click(tile->gameObject());
  EXPECT_FALSE(f.window().isShown());
}
