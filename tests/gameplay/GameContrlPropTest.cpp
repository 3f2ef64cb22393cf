// The five props of the skills bar used in play: quake, extra balls, clearing the lowest line,
// random props and the iron wall.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "tests/gameplay/SpecialBoard.h"

// The numbers fit 35 percent rounded up: 2 gives 0.7 and loses 1, 10 gives 3.5 and loses 4, 100
// loses 35. Rounding up is also why a brick of 1 breaks.
TEST(GameContrlProp, QuakeTakesAThirdOfEveryBrickAtMostOnceASecond) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{0, 1, 1, 1},
                                 {0, 2, 1, 2},
                                 {0, 3, 1, 10},
                                 {0, 4, 1, 100},
                                 {0, 5, 14, 7},
                                 {0, 6, 7, 1},
                                 {1, 1, 1, 50}}}));
  GameContrl& g = b.game();
  b.game().CreateTieKuaiItem();
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  // Has to be read before the quake, as it is the place the camera must return to exactly.
  const Vector3 home = camera->transform().position();
  g.OnPlayShakeEffect();
  b.t.advance(0.1);
  EXPECT_NE(camera->transform().position(), home) << "the camera shakes";
  EXPECT_EQ(b.at(0, 1), nullptr) << "1 takes 1";
  EXPECT_EQ(b.value(0, 2), 1) << "2 takes 1";
  EXPECT_EQ(b.value(0, 3), 6) << "10 takes 4";
  EXPECT_EQ(b.value(0, 4), 65) << "100 takes 35";
  EXPECT_EQ(b.value(0, 5), 7) << "a closed switch block keeps its number";
  EXPECT_EQ(b.value(14, 7), 1) << "so does the iron wall";
  b.t.advance(0.5);
  EXPECT_EQ(camera->transform().position(), home) << "and comes back after 0.5 s";
  // This is 0.6 s after the first quake, inside the one-second wait, so the brick must stay at 65.
  g.OnPlayShakeEffect();
  EXPECT_EQ(b.value(0, 4), 65) << "a second quake within a second does nothing";
  // Brings the time to 1.1 s after the first quake but only 0.5 s after the refused one. The next
  // quake works, so a refused call does not restart the wait. It takes 23 from 65 (22.75 rounded
  // up), leaving 42.
  b.t.advance(0.5);
  g.OnPlayShakeEffect();
  EXPECT_EQ(b.value(0, 4), 42);
}

TEST(GameContrlProp, ExtraBallsAreSixTenthsOfTheMapsBallsRoundedUp) {
  // 7 balls give 4.2, rounded up to 5. 10 balls give exactly 6, which must not be pushed up to 7.
  const struct { int balls, extra; } cases[] = {{7, 5}, {10, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balls);
    SpecialBoard b;
    ASSERT_TRUE(b.start({.cells = {{0, 1, 1, 50}}, .balls = c.balls}));
    GameContrl& g = b.game();
    g.OnAddButtleNum();
    EXPECT_EQ(g.m_nFlagButtleNum, c.extra);
    EXPECT_EQ(g.textButtleNum->text, "X" + std::to_string(c.balls + c.extra));
    ASSERT_TRUE(b.volleyUp());
    EXPECT_EQ(g.m_nFlagButtleNum, 0) << "for the next volley only";
    EXPECT_EQ(g.m_nMaxButtleNum, c.balls);
  }
}

// The line cleared is the lowest one that holds a brick. Row 6 lies lower but has just a pickup,
// so row 5 is chosen, and both of its bricks go although their kinds differ (1 and 3).
TEST(GameContrlProp, ClearLowestLineRemovesOnlyTheBricksOfThatLine) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{5, 2, 1, 9}, {5, 8, 3, 9}, {6, 4, 6, 2}, {2, 4, 1, 9}}}));
  b.game().OnDelEndColumn();
  EXPECT_EQ(b.at(5, 2), nullptr);
  EXPECT_EQ(b.at(5, 8), nullptr);
  EXPECT_NE(b.at(6, 4), nullptr) << "a pickup below is no brick";
  EXPECT_EQ(b.value(2, 4), 9);
  EXPECT_EQ(b.game().m_nDelButtleNum, 2);
}

TEST(GameContrlProp, RandomPropsGoOnlyWhereTheirRowOrColumnHoldsABrick) {
  {
    SpecialBoard b;
    ASSERT_TRUE(b.start({.cells = {{2, 3, 6, 1}}}));
    const size_t before = b.game().BoardCells().size();
    b.game().RamdowDaoJu();
    EXPECT_EQ(b.game().BoardCells().size(), before) << "no brick: no row or column qualifies";
  }
  // Places are drawn at random, so several seeds are tried and the rule is checked for each prop
  // found, not a fixed layout.
  for (unsigned seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    SpecialBoard b(seed);
    ASSERT_TRUE(b.start({.cells = {{2, 3, 1, 9}}}));
    const Vector3 brick = b.at(2, 3)->transform().localPosition();
    b.game().RamdowDaoJu();
    int props = 0;
    for (ItemObjCon* cell : b.game().BoardCells()) {
      if (cell->m_nItemType == 1) continue;
      ++props;
      const Vector3 p = cell->transform().localPosition();
      const bool sameColumn = p.x == brick.x, sameRow = p.z == brick.z;
      ASSERT_TRUE(sameColumn || sameRow);
      ASSERT_NE(p, brick);
      // The kind depends on which line the prop shares with the brick: 7 in the same column, 8 in
      // the same row. The brick's own place is excluded above, so both cannot hold at once.
      EXPECT_EQ(cell->m_nItemType, sameColumn ? 7 : 8);
      EXPECT_EQ(cell->nGuanKaType, 2);
      EXPECT_EQ(cell->nValue, 1);
    }
    // 20 draws over 121 places of which 20 qualify: never more than four.
    EXPECT_LE(props, 4);
  }
}

TEST(GameContrlProp, IronWallStandsAwayFromTheLauncherForOneVolley) {
  // The wall takes the five columns on the side away from the launcher. Launch columns up to the
  // middle one, 6, give 7 to 11; from 7 on it is 1 to 5. The cases 6 and 7 pin the switch.
  const struct { int launchColumn, first; } cases[] = {{6, 7}, {1, 7}, {7, 1}, {11, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.launchColumn);
    SpecialBoard b;
    ASSERT_TRUE(b.start({.cells = {{0, 2, 1, 50}}, .launchColumn = c.launchColumn}));
    b.game().CreateTieKuaiItem();
    int wall = 0;
    // All 11 columns are visited, so a wall cell in the wrong place fails just as a missing one
    // does.
    for (int column = 1; column <= 11; ++column) {
      ItemObjCon* cell = b.at(14, column);
      const bool expected = column >= c.first && column < c.first + 5;
      ASSERT_EQ(cell != nullptr, expected) << "column " << column;
      if (!cell) continue;
      ++wall;
      EXPECT_EQ(cell->m_nItemType, 17);
      EXPECT_FLOAT_EQ(cell->transform().localPosition().z, -20);
      EXPECT_TRUE(cell->isUsed);
    }
    EXPECT_EQ(wall, 5);
    ASSERT_TRUE(b.volleyUp());
    for (int column = 1; column <= 11; ++column) EXPECT_EQ(b.at(14, column), nullptr);
  }
}
