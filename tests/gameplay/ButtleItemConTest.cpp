// Balls in flight: the border check, the flat-bounce correction, balls gained in flight.
#include "gameplay/ButtleItemCon.h"
#include "tests/gameplay/BoardFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Fires one ball and returns it once it has left the launch point.
ButtleItemCon* flyingBall(BoardFixture& f) {
  f.play.fireAt(0);
  EXPECT_FALSE(f.g().AllButtleItemList.empty());
  return f.g().AllButtleItemList.front()->GetComponent<ButtleItemCon>();
}

}  // namespace

TEST(ButtleItemCon, ABallPastTheBorderIsSentBackAndCountedAsReturned) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,99", 1));
  ButtleItemCon* ball = flyingBall(f);
  ASSERT_NE(ball, nullptr);
  LogCapture log;
  ball->transform().setPosition(Vector3(16.6f, 0.5f, 0));
  f.t.step();
  EXPECT_FALSE(ball->bMove);
  EXPECT_TRUE(ball->bMoveEffect);
  EXPECT_TRUE(log.contains("===检测是否飞出限定边界:"));
  ASSERT_TRUE(f.play.waitVolley(5));
  EXPECT_EQ(f.g().m_nCallBackNum, 1);
}

TEST(ButtleItemCon, FlatBouncesAreCorrectedOnlyAtHighSpeed) {
  for (float speed : {6.0f, 2.0f}) {
    BoardFixture f;
    ASSERT_TRUE(f.start("0-0,1,1,ffffff,99", 1));
    ButtleItemCon* ball = flyingBall(f);
    f.g().fMoveSpeed = speed;
    // Sideways towards the left wall, close enough to strike it this step.
    ball->transform().setPosition(Vector3(-16.4f, 0.5f, 0));
    ball->vMoveDir = Vector3(-1, 0, 0);
    ball->isCollider = false;
    f.t.step();
    if (speed >= 6) {
      EXPECT_FLOAT_EQ(ball->vMoveDir.x, 0.8f) << "corrected away from level flight";
      EXPECT_FLOAT_EQ(ball->vMoveDir.z, -0.1f);
    } else {
      EXPECT_NEAR(ball->vMoveDir.x, 1, 1e-5) << "kept exactly sideways";
      EXPECT_NEAR(ball->vMoveDir.z, 0, 1e-5);
    }
  }
}

TEST(ButtleItemCon, ExtraBallsDropToTheLaunchLineAndJoinTheBallCount) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,99", 2));
  GameContrl& g = f.g();
  f.play.fireAt(0);
  g.OnCreateButtleItem(Vector3(6, 0.5f, 5), 3, 0);
  EXPECT_EQ(g.m_nMaxButtleNum, 5);
  ASSERT_TRUE(f.play.waitVolley(20));
  EXPECT_EQ(g.m_nCallBackNum, 5);
  EXPECT_EQ(g.m_nMaxButtleNum, 5) << "the next volley is 3 balls larger";
}

TEST(ButtleItemCon, ASplittingCellAddsTenBallsToTheVolley) {
  BoardFixture f;
  // A kind-18 cell of 1 straight above the launch point.
  ASSERT_TRUE(f.start("0-0,6,18,ffffff,1#0,1,1,ffffff,99", 1));
  GameContrl& g = f.g();
  f.play.fireAt(0);
  ASSERT_TRUE(f.t.stepUntil([&] { return g.m_nMaxButtleNum == 11; }, 10));
  EXPECT_EQ(g.AllButtleItemList.size(), 11u);
  ASSERT_TRUE(f.play.waitVolley(60));
  EXPECT_EQ(g.m_nCallBackNum, 11);
  EXPECT_FALSE(g.isFire);
}

TEST(ButtleItemCon, APendingHitOnACellAnotherBallRemovedIsDroppedAndTheBallFliesOn) {
  BoardFixture f;
  // One brick of 1 above the launch point: the first ball breaks it, the second was aiming
  // at it and must fly on to the top wall.
  ASSERT_TRUE(f.start("0-0,6,1,ffffff,1#0,1,1,ffffff,99", 2));
  GameContrl& g = f.g();
  f.play.fireAt(0);
  float highest = -100;
  ASSERT_TRUE(f.t.stepUntil(
      [&] {
        for (auto& ref : g.AllButtleItemList)
          if (ref && ref->name == "buttle_1")
            highest = std::max(highest, ref->transform().position().z);
        return !g.isFire;
      },
      30));
  EXPECT_EQ(g.GetDelButtleNum(), 1);
  EXPECT_GT(highest, 19) << "the second ball passed where the brick stood";
}
