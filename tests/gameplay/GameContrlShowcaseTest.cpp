// The skin showcase: level 1000's board under "sencestage", five balls that bounce for ever,
// the rebuild once its board is empty, and the clearing when the skin windows close.
#include <gtest/gtest.h>

#include "boot/ButtleXML.h"
#include "gameplay/ButtleItemCon.h"
#include "gameplay/ItemPoolCon.h"
#include "tests/gameplay/SpecialBoard.h"

namespace {

// Showcase balls hang under a list object of their own, and its child count is the number in
// flight. Cells are counted in the same way below, under ButtleItemList, which holds cells despite
// its name.
size_t balls(GameContrl& g) {
  return g.oSenceButtleList->children().size();
}
size_t cells(GameContrl& g) {
  return g.ButtleItemList->children().size();
}

// The result of find is dereferenced unchecked, so the id must be one the booted game has loaded.
const ButtleXML& shownSkin(SpecialBoard& b, int id) {
  return *b.play.root().mapShowButtleDateDict.find(id);
}

}  // namespace

TEST(GameContrlShowcase, BuildsLevel1000AndSendsFiveBallsThatNeverStop) {
  SpecialBoard b;
  ASSERT_TRUE(b.play.boot());
  GameContrl& g = b.game();
  ASSERT_EQ(g.nStartGame, 0) << "no level runs";
  g.CreateButtleSence(shownSkin(b, 3));
  ASSERT_TRUE(b.t.stepUntil([&] { return cells(g) > 0; }, 5)) << "level 1000 is fetched first";
  EXPECT_EQ(g.nCreateButtleID, 3);
  EXPECT_EQ(g.nCreateTuoWeiID, shownSkin(b, 3).nTuoWei);
  // Balls leave at 0, 0.08 and 0.16 s, so three are out at 0.17 s. The fifth follows at 0.32 s,
  // and the count taken at 0.37 s also shows that no sixth comes.
  b.t.advance(0.17);
  EXPECT_EQ(balls(g), 3u) << "one ball every 0.08 s";
  b.t.advance(0.2);
  ASSERT_EQ(balls(g), 5u);
  ButtleItemCon* ball = g.oSenceButtleList->children()[0]->GetComponent<ButtleItemCon>();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->GetName(), "sencebuttle");
  EXPECT_EQ(ball->GetButtleType(), 3);
  const Vector3 before = ball->transform().position();
  b.t.advance(3);
  EXPECT_NE(ball->transform().position(), before);
  EXPECT_TRUE(ball->bMove) << "showcase balls bounce off the bottom wall";
  EXPECT_EQ(balls(g), 5u);
  EXPECT_EQ(g.m_nDelButtleNum, 0) << "and never score";
  // Clearing also resets the remembered skin to -1, whereas a board emptied by its balls keeps the
  // skin for the rebuild.
  g.ClearButtleSenceItme();
  EXPECT_EQ(balls(g), 0u);
  EXPECT_EQ(cells(g), 0u);
  EXPECT_EQ(g.nCreateButtleID, -1);
}

TEST(GameContrlShowcase, BoardClearedByItsBallsIsRebuiltHalfASecondLater) {
  SpecialBoard b;
  ASSERT_TRUE(b.play.boot());
  GameContrl& g = b.game();
  g.CreateButtleSence(shownSkin(b, 3));
  ASSERT_TRUE(b.t.stepUntil([&] { return balls(g) == 5; }, 5));
  // Kept as the measure for the rebuild, which must bring back the same number of cells.
  const size_t full = cells(g);
  ASSERT_TRUE(b.t.stepUntil([&] { return cells(g) == 0; }, 300)) << "the balls break every cell";
  EXPECT_EQ(balls(g), 0u) << "emptied at once";
  // The two advances bracket the half second: still empty at 0.45 s, full again at 0.55 s.
  b.t.advance(0.45);
  EXPECT_EQ(cells(g), 0u);
  b.t.advance(0.1);
  EXPECT_EQ(cells(g), full) << "rebuilt for the remembered skin";
  EXPECT_EQ(g.nCreateButtleID, 3);
  ASSERT_TRUE(b.t.stepUntil([&] { return balls(g) == 5; }, 2));
}

TEST(GameContrlShowcase, SecondSkinReturnsTheFlyingBallsAndWaitsATenthPerBall) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{0, 1, 1, 50}}, .startRow = 0}));
  GameContrl& g = b.game();
  g.nStartGame = 2;  // the level is held by the pause window
  const int rowsStart = g.m_nStartRow;
  g.CreateButtleSence(shownSkin(b, 3));
  ASSERT_TRUE(b.t.stepUntil([&] { return balls(g) == 5; }, 5));
  // The second skin arrives while five balls are flying. They are taken back inside the call, and
  // each adds 0.1 s to the wait, so at 0.45 s none of the new balls may be out yet.
  g.CreateButtleSence(shownSkin(b, 4));
  EXPECT_EQ(balls(g), 0u);
  b.t.advance(0.45);
  EXPECT_EQ(balls(g), 0u) << "five returned balls: 0.5 s before the first new one";
  ASSERT_TRUE(b.t.stepUntil([&] { return balls(g) == 5; }, 1));
  GameObject* ball = g.oSenceButtleList->children()[0].get();
  EXPECT_EQ(ball->GetComponent<ButtleItemCon>()->GetButtleType(), 4);
  // nStartGame is still 2 here, so any movement from this place shows that showcase balls ignore
  // the hold on the level.
  const Vector3 before = ball->transform().position();
  b.t.advance(0.5);
  EXPECT_NE(ball->transform().position(), before) << "showcase balls fly while the level is held";
  EXPECT_EQ(g.m_nStartRow, rowsStart) << "the paused level's rows to come are untouched";
  EXPECT_EQ(b.value(0, 1), 50) << "showcase balls never reach the level's board";
}
