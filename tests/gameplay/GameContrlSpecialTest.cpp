// The controller's answers to special cells leaving the board: clearers and their chains, the
// nine-cell bomb, the splitting cells between turns and the anchor's stack.
#include <gtest/gtest.h>

#include "tests/gameplay/SpecialBoard.h"

TEST(GameContrlSpecial, RowClearerChainsThroughAColumnClearerABombAndASplitter) {
  SpecialBoard b;
  // The quake breaks the row clearer (1); everything else survives the quake by itself.
  ASSERT_TRUE(b.start({.cells = {{3, 6, 10, 1},
                                 {3, 2, 11, 50},
                                 {3, 9, 1, 50},
                                 {3, 10, 14, 5},
                                 {3, 11, 15, 50},
                                 {3, 4, 18, 50},
                                 {6, 2, 1, 50},
                                 {8, 2, 16, 50},
                                 {8, 3, 1, 50},
                                 {0, 11, 1, 50}}}));
  GameContrl& g = b.game();
  // The whole chain runs inside this one call, as no step follows before the checks. The quake
  // takes 18 from each 50 (17.5 rounded up), so a cell of 50 that is gone was removed by the
  // chain.
  g.OnPlayShakeEffect();
  EXPECT_EQ(b.at(3, 6), nullptr);
  EXPECT_EQ(b.at(3, 9), nullptr) << "the row clearer's row";
  EXPECT_EQ(b.at(3, 2), nullptr) << "a column clearer in that row";
  EXPECT_EQ(b.at(6, 2), nullptr) << "its column";
  EXPECT_EQ(b.at(8, 2), nullptr) << "a bomb in that column";
  EXPECT_EQ(b.at(8, 3), nullptr) << "the bomb's neighbour";
  EXPECT_EQ(b.value(3, 10), 5) << "closed switch blocks are passed over";
  EXPECT_EQ(b.value(3, 11), 32) << "anchors are passed over (the quake took 18)";
  EXPECT_EQ(b.value(0, 11), 32);
  EXPECT_EQ(b.at(3, 4), nullptr);
  EXPECT_EQ(g.AllButtleItemList.size(), 10u) << "a splitter in that row sets off its balls";
  // The seven are the row clearer, the column clearer, the bomb, the splitter and the bricks at
  // (3,9), (6,2) and (8,3).
  EXPECT_EQ(g.m_nDelButtleNum, 7);
}

TEST(GameContrlSpecial, NineCellBombRemovesItsEightNeighboursOnly) {
  SpecialBoard b;
  std::vector<Cell> cells{{3, 6, 16, 1}, {3, 8, 1, 9}, {0, 1, 1, 9}};
  for (int row = 2; row <= 4; ++row)
    for (int column = 5; column <= 7; ++column)
      if (row != 3 || column != 6) cells.push_back({row, column, 1, 9});
  // The list began with three cells, so index 3 is the first one the loop added, (2,5). Replacing
  // it avoids two cells on one place.
  cells[3] = {2, 5, 14, 9};  // one neighbour is a closed switch block
  ASSERT_TRUE(b.start({.cells = cells}));
  b.game().OnPlayShakeEffect();
  EXPECT_EQ(b.at(3, 6), nullptr);
  int left = 0;
  for (int row = 2; row <= 4; ++row)
    for (int column = 5; column <= 7; ++column) left += b.at(row, column) ? 1 : 0;
  // Nine places are counted, centre included. The bomb and seven bricks are gone, which leaves the
  // closed block.
  EXPECT_EQ(left, 1);
  EXPECT_EQ(b.value(2, 5), 9) << "the closed block stays, untouched";
  // The quake takes 4 from 9 (3.15 rounded up), so 5 means that the blast added nothing.
  EXPECT_EQ(b.value(3, 8), 5) << "two places away: only the quake reaches it";
  EXPECT_EQ(b.value(0, 1), 5);
}

TEST(GameContrlSpecial, SplitterBrokenBetweenTurnsStartsAVolleyWithoutUndo) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{3, 6, 18, 1}, {0, 2, 1, 50}}}));
  GameContrl& g = b.game();
  ASSERT_FALSE(g.isFire);
  // No ball was fired, so the splitter itself has to start the volley. Its ten balls are the only
  // ones in flight, while the maximum of 11 also includes the launcher's own ball.
  g.OnPlayShakeEffect();
  EXPECT_TRUE(g.isFire);
  EXPECT_EQ(g.bIsCallBack, 0);
  EXPECT_EQ(g.m_nMaxButtleNum, 11);
  EXPECT_EQ(g.AllButtleItemList.size(), 10u);
  ASSERT_TRUE(b.play.waitVolley());
  EXPECT_FALSE(g.isFire);
  EXPECT_EQ(g.m_nMaxButtleNum, 11) << "the split balls stay for the rest of the level";
  // bIsCallBack was 0 for this volley, so the undo finds no earlier state and must leave the 11
  // balls alone.
  g.OnCallBackLastGame();
  EXPECT_EQ(g.m_nMaxButtleNum, 11) << "no snapshot: nothing to undo";
}

TEST(GameContrlSpecial, AnchorHoldsTheStackAboveItUntilItBreaks) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{3, 6, 15, 2}, {2, 6, 1, 50}, {1, 6, 1, 50}, {2, 11, 1, 50}}}));
  // Rows are 3 apart with row 0 at z 19, so row 3 stands at 10 and row 2 at 13. A free cell loses
  // 3 with each volley.
  auto z = [&](int row, int column) { return b.at(row, column)->transform().localPosition().z; };
  ASSERT_FLOAT_EQ(z(3, 6), 10);
  // One ball takes the anchor from 2 to 1. It stays at 10 and blocks the two cells above it, which
  // keep 13 and 16, while the free cell in column 11 goes from 13 to 10.
  ASSERT_TRUE(b.volleyUp());
  EXPECT_EQ(b.value(3, 6), 1);
  EXPECT_FLOAT_EQ(z(3, 6), 10);
  EXPECT_FLOAT_EQ(z(2, 6), 13) << "stacked on the anchor";
  EXPECT_FLOAT_EQ(z(1, 6), 16);
  EXPECT_FLOAT_EQ(z(2, 11), 10) << "free cells advance";
  // The second hit breaks the anchor before the board advances, so the stack moves in this same
  // turn: 13 to 10 and 16 to 13. It remains one row behind column 11, which is now at 7.
  ASSERT_TRUE(b.volleyUp());
  EXPECT_EQ(b.at(3, 6), nullptr);
  EXPECT_FLOAT_EQ(z(2, 6), 10) << "unlocked when the anchor broke";
  EXPECT_FLOAT_EQ(z(1, 6), 13);
  EXPECT_FLOAT_EQ(z(2, 11), 7);
}
