// Crafted boards on which a volley or a level used to end wrongly or never: each is played
// headless to its end, and no two cells may ever share a place on the board.
#include <cmath>
#include <map>
#include <utility>

#include "gameplay/ButtleItemCon.h"
#include "gameplay/ItemObjCon.h"
#include "tests/gameplay/SpecialBoard.h"
#include "tests/support/LogCapture.h"

namespace {

using State = PlaySession::State;

struct Board {
  const char* name;
  BoardLayout layout;
  std::vector<float> aims;
  State expected;
  /// Whole advances of the board the play should have made (-1: not checked).
  int advances = -1;
};

void PrintTo(const Board& board, std::ostream* out) {
  *out << board.name;
}

// The place of every cell on the board, to find two cells in one slot.
std::string sharedPlace(GameContrl& g) {
  std::map<std::pair<long, long>, int> seen;
  for (ItemObjCon* cell : g.BoardCells()) {
    const Vector3 p = cell->transform().localPosition();
    const auto place = std::make_pair(std::lround(p.x), std::lround(p.z));
    if (seen[place]++ == 1)
      return "two cells at x " + std::to_string(place.first) + ", z " +
             std::to_string(place.second);
  }
  return {};
}

class VolleyEnd : public testing::TestWithParam<Board> {};

}  // namespace

TEST_P(VolleyEnd, PlaysToTheRightEnd) {
  const Board& board = GetParam();
  SpecialBoard b;
  ASSERT_TRUE(b.start(board.layout));
  LogCapture log;
  for (size_t i = 0; i < board.aims.size() && b.play.state() == State::Playing; ++i) {
    b.play.fireAt(board.aims[i]);
    ASSERT_TRUE(b.play.waitVolley(200)) << "volley " << i + 1 << " never ended";
    EXPECT_EQ(sharedPlace(b.game()), "") << "after volley " << i + 1;
  }
  EXPECT_FALSE(log.contains("outlasted")) << "only the last guard ended a volley";
  EXPECT_STREQ(PlaySession::stateName(b.play.state()), PlaySession::stateName(board.expected));
  if (board.advances >= 0) {
    EXPECT_EQ(b.game().fDownMove, -3.0f * board.advances) << "turns that advanced the board";
  }
}

// Row index i stands at z = 19 - 3 i, column c at x = 3 c - 18; a path point (x, y, z) leads
// the ball to (x - 0.5, y, z).
INSTANTIATE_TEST_SUITE_P(
    CraftedBoards, VolleyEnd,
    testing::Values(
        Board{"PathLeadingBackOverItsEntry",
              {.cells = {{3, 6, 23, 1}, {0, 1, 1, 50}},
               .path = {{9.5f, 0.5f, 10}, {-8.5f, 0.5f, 10}, {-8.5f, 0.5f, -10}}},
              {0},
              State::Playing,
              1},
        Board{"LastBallEndingOnAPath",
              {.cells = {{3, 6, 23, 1}, {0, 1, 1, 50}}, .path = {{0.5f, 0.5f, 16}}},
              {0},
              State::Playing,
              1},
        Board{"NoBallsInTheVolley", {.cells = {{0, 1, 1, 50}}, .balls = 0}, {0}, State::Playing, 1},
        Board{"RainbowCoreOnANormalBoard",
              {.cells = {{3, 6, 21, 1}, {0, 1, 1, 50}}},
              {0},
              State::Won},
        Board{"ChestLeftWhenTheLastBrickBreaks",
              {.cells = {{3, 6, 1, 1}, {0, 1, 22, 1}}, .boxReward = "2,3"},
              {0},
              State::Won},
        Board{"ChestTakenWhileBricksRemain",
              {.cells = {{3, 6, 23, 1}, {1, 6, 22, 1}, {0, 1, 1, 50}},
               .boxReward = "2,3",
               .path = {{0.5f, 0.5f, 16}}},
              {0},
              State::Won},
        Board{"RainbowCoreBlownWithARowStillToEnter",
              {.cells = {{3, 12, 21, 1}, {0, 1, 1, 50}},
               .startRow = 1,
               .rainbow = true,
               .launchColumn = 12},
              {0},
              State::Won},
        Board{"PathEntryLeftWhenTheLastBrickBreaks",
              {.cells = {{3, 6, 1, 1}, {0, 1, 23, 1}}},
              {0},
              State::Won},
        Board{"ChestReachingTheDeathLine",
              {.cells = {{11, 1, 22, 1}, {0, 11, 1, 99}}, .boxReward = "2,3"},
              {0, 0},
              State::Playing,
              2},
        Board{"TwoEmptyRowsBeforeTheLastRow",
              {.cells = {{3, 6, 1, 1}, {0, 1, 1, 5}}, .startRow = 3},
              {0},
              State::Playing,
              1},
        Board{
            "RowEnteringOntoAFullAnchoredColumn",
            {.cells = {{3, 1, 15, 50}, {2, 1, 1, 50}, {1, 1, 1, 50}, {0, 1, 1, 50}, {0, 11, 1, 99}},
             .startRow = 1},
            {30, 30},
            State::Playing},
        Board{"RowEnteringJustAboveAnAnchoredStack",
              {.cells = {{3, 1, 15, 50}, {2, 1, 1, 50}, {0, 1, 1, 50}, {0, 11, 1, 99}},
               .startRow = 1},
              {30, 30, 30},
              State::Playing}),
    [](const testing::TestParamInfo<Board>& info) { return std::string(info.param.name); });

namespace {

// The first ball of the volley just fired, taken out of its flight and put at `place` flying
// along `direction`.
ButtleItemCon& redirectBall(SpecialBoard& b, Vector3 place, Vector3 direction) {
  GameContrl& g = b.game();
  EXPECT_TRUE(b.t.stepUntil([&] { return !g.AllButtleItemList.empty(); }, 1));
  ButtleItemCon& ball = *g.AllButtleItemList.front()->GetComponent<ButtleItemCon>();
  ball.transform().setPosition(Vector3(place.x, ball.fMoveObjHeight, place.z));
  ball.vMoveDir = glm::normalize(direction);
  ball.isCollider = false;
  return ball;
}

std::vector<Cell> ironRow(int row) {
  std::vector<Cell> cells;
  for (int column = 1; column <= 11; ++column) cells.push_back({row, column, 17, 1});
  return cells;
}

}  // namespace

// Row index 3 stands at z = 10; above it the ball bounces between the cells and the top wall.
TEST(VolleyEndTrap, StraightUpAndDownOverAnIronWallIsTiltedOut) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{3, 6, 17, 1}, {8, 1, 1, 99}}}));
  LogCapture log;
  b.play.fireAt(0);
  redirectBall(b, {0, 0, 14}, {0, 0, 1});
  ASSERT_TRUE(b.play.waitVolley(200));
  EXPECT_TRUE(log.contains("near-vertical bounce corrected"));
  EXPECT_FALSE(log.contains("outlasted")) << "ended by the tilt, not by the last guard";
}

TEST(VolleyEndTrap, ABallShutInForEverIsRecalledOnceAndTheTurnEnds) {
  SpecialBoard b;
  std::vector<Cell> cells = ironRow(3);
  cells.push_back({8, 1, 1, 99});
  ASSERT_TRUE(b.start({.cells = cells}));
  LogCapture log;
  b.play.fireAt(0);
  redirectBall(b, {0, 0, 14}, {0.6f, 0, 0.8f});
  ASSERT_TRUE(b.play.waitVolley(GameContrl::kVolleyBoundSeconds + 30));
  EXPECT_EQ(log.count("outlasted"), 1);
  EXPECT_EQ(b.game().fDownMove, -3) << "the turn ended with its advance";
  EXPECT_EQ(b.play.state(), State::Playing);
}

// A ball about to strike a cell beside the side wall, the cell broken by another ball first:
// the step that would have struck the cell must not carry the ball through the wall.
TEST(VolleyEndTrap, ACellBrokenUnderAPendingHitLeavesTheSideWallSolid) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{5, 11, 1, 1}, {0, 1, 1, 99}}}));
  GameContrl& g = b.game();
  b.play.fireAt(45);
  ButtleItemCon& ball = redirectBall(b, {7, 0, 4}, {1, 0, 0});
  g.fCheckAddSpeedTime = 0;
  g.fMoveSpeed = 5;
  ball.CheckMove();
  ASSERT_TRUE(ball.isCollider) << "the cell at x 15 is the pending hit";
  ItemObjCon* cell = b.at(5, 11);
  ASSERT_NE(cell, nullptr);
  ASSERT_EQ(cell->OnColliderObj(-1, 1, 1), 2);
  ball.CheckMove();
  EXPECT_TRUE(ball.bMove) << "not sent back from outside the board";
  EXPECT_LE(ball.transform().position().x, 16.5f);
  EXPECT_LT(ball.vMoveDir.x, 0) << "bounced off the wall";
}
