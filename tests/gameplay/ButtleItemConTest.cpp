// Balls in flight: the border check, the flat-bounce correction, balls gained in flight, the
// damage a strike takes, where a flying ball keeps its position, the return glide and the
// pickups a ball passes through.
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"
#include "gameplay/ButtleItemCon.h"
#include "tests/gameplay/BoardFixture.h"
#include "tests/gameplay/SpecialBoard.h"
#include "tests/support/LogCapture.h"

namespace {

// Fires one ball and returns it once it has left the launch point.
ButtleItemCon* flyingBall(BoardFixture& f) {
  // Angle 0 is straight up, so the ball starts along +z. It is the first ball of the volley and
  // therefore the front of the list.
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
  // The ball is put past the side border by hand, since the walls would turn it back in ordinary
  // flight. One step must be enough to swap free flight (bMove) for the glide home (bMoveEffect).
  ball->transform().setPosition(Vector3(16.6f, 0.5f, 0));
  f.t.step();
  EXPECT_FALSE(ball->bMove);
  EXPECT_TRUE(ball->bMoveEffect);
  EXPECT_TRUE(log.contains("===检测是否飞出限定边界:"));
  ASSERT_TRUE(f.play.waitVolley(5));
  EXPECT_EQ(f.g().m_nCallBackNum, 1);
}

TEST(ButtleItemCon, FlatBouncesAreCorrectedOnlyAtHighSpeed) {
  // Both speeds meet the same wall head on, and a plain bounce turns (-1, 0, 0) into (1, 0, 0). At
  // 6 the result is replaced by (0.8, 0, -0.1), which is not a unit vector; at 2 the plain bounce
  // stands.
  for (float speed : {6.0f, 2.0f}) {
    BoardFixture f;
    ASSERT_TRUE(f.start("0-0,1,1,ffffff,99", 1));
    ButtleItemCon* ball = flyingBall(f);
    f.g().fMoveSpeed = speed;
    // Sideways towards the left wall, close enough to strike it this step.
    ball->transform().setPosition(Vector3(-16.4f, 0.5f, 0));
    ball->vMoveDir = Vector3(-1, 0, 0);
    // Clears the hit still pending from the upward flight. Position and direction were just
    // changed by hand, so that hit belongs to a path the ball is no longer on.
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
  // The three balls appear in mid-air while the first volley is out, and the maximum rises at once
  // from 2 to 5. The volley then ends only when all five are back, so the callback count must
  // reach 5 as well.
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
  // The one fired ball plus ten from the cell make 11. Waiting on the maximum stops the run at the
  // split itself, while all 11 balls are still in the list.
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
  // Starts well below the launch line at z -21, so the first sample replaces it.
  float highest = -100;
  ASSERT_TRUE(f.t.stepUntil(
      [&] {
        // Runs after each step and follows just the second ball. The brick in row 0 stood at z 19,
        // so a height above 19 proves that the ball went through its place instead of bouncing off
        // the hit it had pending.
        for (auto& ref : g.AllButtleItemList)
          if (ref && ref->name == "buttle_1")
            highest = std::max(highest, ref->transform().position().z);
        return !g.isFire;
      },
      30));
  EXPECT_EQ(g.GetDelButtleNum(), 1);
  EXPECT_GT(highest, 19) << "the second ball passed where the brick stood";
}

TEST(ButtleItemCon, StrikesTakeTheSkinsDamageAndRepeatDamageStartsAgainEachVolley) {
  // Three balls straight up strike brick (3,6) once each per volley.
  const struct {
    int skin;
    int afterFirst, afterSecond;
  } cases[] = {
      {0, 17, 14},
      {16, 14, 8},  // double damage
      {15, 11, 2},  // 1, then 1 + 3 from the second hit of each volley on
  };
  // Worked from 20 with three hits a volley: skin 0 takes 1+1+1, leaving 17 and then 14; skin 16
  // takes 2+2+2, leaving 14 and then 8; skin 15 takes 1+4+4, leaving 11 and then 2. If the repeat
  // damage carried over, the second volley would take 12 and break the brick.
  for (const auto& c : cases) {
    SCOPED_TRACE("skin " + std::to_string(c.skin));
    SpecialBoard b;
    ASSERT_TRUE(b.start({.cells = {{3, 6, 1, 20}, {0, 11, 1, 50}},
                         .balls = 3,
                         .skin = c.skin,
                         .attribute = c.skin == 15 ? 0 : -1,
                         .killnum = 3}));
    ASSERT_TRUE(b.volleyUp());
    EXPECT_EQ(b.value(3, 6), c.afterFirst);
    ASSERT_TRUE(b.volleyUp());
    EXPECT_EQ(b.value(3, 6), c.afterSecond);
  }
}

TEST(ButtleItemCon, AFlyingBallKeepsItsPositionAndWhatReadsItsObjectFollows) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50", 1));
  ButtleItemCon* ball = flyingBall(f);
  ASSERT_TRUE(f.t.stepUntil([&] { return ball->bMove; }, 1));
  for (int step = 0; step < 5; ++step) f.t.step();
  ASSERT_TRUE(ball->bMove);
  // In flight the ball holds its own position and the transform asks it for the value. The
  // collider, the child and the transform are each read below, because all three must give the
  // ball's current place although nothing was written to them.
  EXPECT_EQ(ball->transform().positionKeeper(), ball) << "its transform is not written in flight";
  const Vector3 at = ball->position();
  const auto* collider = ball->gameObject()->GetComponent<SphereCollider>();
  EXPECT_EQ(collider->worldShape().center, at);
  EXPECT_EQ(ball->transform().GetChild(0)->position(), at) << "its body is drawn where it is";
  EXPECT_EQ(ball->transform().position(), at);
  ASSERT_TRUE(f.t.stepUntil([&] { return ball->bMoveEffect; }, 10));
  // The glide moves the ball by writing its transform, so the ball must have stopped being the
  // keeper by the time one gliding step has run.
  f.t.step();
  EXPECT_EQ(ball->transform().positionKeeper(), nullptr) << "the glide back writes it";
}

TEST(ButtleItemCon, ABallWhoseListMovesInFlightWritesItsTransformFromThenOn) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50", 1));
  ButtleItemCon* ball = flyingBall(f);
  ASSERT_TRUE(f.t.stepUntil([&] { return ball->bMove; }, 1));
  for (int step = 0; step < 3; ++step) f.t.step();
  ASSERT_TRUE(ball->bMove);
  ASSERT_EQ(ball->transform().positionKeeper(), ball);
  Transform* list = ball->transform().parent();
  ASSERT_NE(list, nullptr);
  // Read before the list moves, because this is the place the next step has to continue from.
  const Vector3 before = ball->position();
  list->setPosition(list->position() + Vector3(0, 0, 0.25f));
  f.t.step();
  ASSERT_TRUE(ball->bMove);
  EXPECT_EQ(ball->transform().positionKeeper(), nullptr)
      << "under a list that is not the identity its transform is written";
  // fMoveSpeed is the distance covered in one step. If the list's shift had carried the ball
  // along, this distance could be off by up to 0.25, far beyond the tolerance.
  EXPECT_NEAR(glm::distance(ball->position(), before), ball->fMoveSpeed, 1e-4f)
      << "one step on from where it was, not from where its list took it";
  const auto* collider = ball->gameObject()->GetComponent<SphereCollider>();
  EXPECT_LT(glm::distance(collider->worldShape().center, ball->position()), 1e-4f);
  // A second step shows that the ball goes on writing its transform and does not become the keeper
  // again while its list is displaced.
  f.t.step();
  EXPECT_EQ(ball->transform().positionKeeper(), nullptr);
  EXPECT_LT(glm::distance(collider->worldShape().center, ball->position()), 1e-4f);
}

TEST(ButtleItemCon, ABallBackAtTheBottomWallGlidesToTheLaunchPointInHalfASecond) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50", 1));
  GameContrl& g = f.g();
  ButtleItemCon* ball = flyingBall(f);
  ASSERT_TRUE(f.t.stepUntil([&] { return ball->bMoveEffect; }, 10));
  const Vector3 from = ball->transform().position();
  // The launch point is read only now because it is zero until the first ball of the volley is
  // back.
  const Vector3 to = g.vFireInit;
  // The glide needs some length, or the midpoint check below would also pass for a ball that
  // stands still.
  ASSERT_GT(glm::distance(from, to), 0.1f);
  const float started = Time::time();
  // Half of the 0.5 s has to bring the ball halfway, which means an even pace. The 5 percent
  // margin is there because a step seldom ends exactly at 0.25 s.
  f.t.stepUntil([&] { return Time::time() - started >= 0.25f; }, 1);
  EXPECT_NEAR(glm::distance(ball->transform().position(), (from + to) * 0.5f), 0,
              glm::distance(from, to) * 0.05f);
  ASSERT_TRUE(f.t.stepUntil([&] { return g.m_nCallBackNum == 1; }, 1));
  EXPECT_NEAR(Time::time() - started, 0.5f, 0.02f);
}

TEST(ButtleItemCon, ADirectionChangerTurnsTheBallUpwardsAndLeavesAfterTheVolley) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{3, 6, 12, 1}, {0, 2, 1, 50}}}));
  ItemObjCon* changer = b.at(3, 6);
  b.play.fireAt(0);
  ButtleItemCon* ball = b.game().AllButtleItemList.front()->GetComponent<ButtleItemCon>();
  // isUsed turns true when the ball strikes the changer. The ball is then moved to the changer's
  // centre, so its new flight starts from there and not from the point of contact.
  ASSERT_TRUE(b.t.stepUntil([&] { return changer->isUsed; }, 10));
  const Vector3 place = changer->transform().position();
  EXPECT_FLOAT_EQ(ball->transform().position().x, place.x);
  EXPECT_FLOAT_EQ(ball->transform().position().z, place.z);
  const float yaw = ball->transform().eulerAngles().y;
  // Euler angles wrap at 360, so "within 60 degrees of straight up" needs two ranges. A yaw of
  // 330, for example, gives a z direction of cos(330°), about 0.87, which is still upwards.
  EXPECT_TRUE(yaw >= 300 || yaw < 60) << yaw;
  EXPECT_NEAR(ball->vMoveDir.z, std::cos(yaw * mathf::kDeg2Rad), 1e-4);
  EXPECT_FALSE(ball->isCollider) << "the pending hit is dropped";
  ASSERT_TRUE(b.play.waitVolley());
  EXPECT_EQ(b.at(3, 6), nullptr);
}

TEST(ButtleItemCon, APathBallFollowsTheWaypointsStrikesWhatItCrossesAndIsHandedBack) {
  SpecialBoard b;
  // Up column 6 into the entry (3,6); the path turns right across brick (1,8) and ends.
  ASSERT_TRUE(b.start({.cells = {{3, 6, 23, 1}, {1, 8, 1, 5}, {0, 2, 1, 50}},
                       .balls = 2,
                       .path = {{0.5f, 0.5f, 16}, {6.5f, 0.5f, 16}, {6.5f, 0.5f, 10}}}));
  GameContrl& g = b.game();
  b.play.fireAt(0);
  ButtleItemCon* ball = g.AllButtleItemList.front()->GetComponent<ButtleItemCon>();
  // nGetNum is 1 once the ball stands on the first waypoint with the second as its target. bMove
  // is false there because the path moves the ball, not free flight.
  ASSERT_TRUE(b.t.stepUntil([&] { return ball->nGetNum == 1; }, 10));
  EXPECT_FALSE(ball->bMove);
  EXPECT_EQ(ball->transform().position(), Vector3(0, 0.5f, 16)) << "waypoint x less 0.5";
  EXPECT_EQ(ball->vEnd, Vector3(6, 0.5f, 16));
  ASSERT_TRUE(b.t.stepUntil([&] { return !g.isFire; }, 10));
  EXPECT_EQ(g.m_nCallBackNum, 2) << "each ball is handed back at the path's end";
  EXPECT_TRUE(g.AllButtleItemList.empty());
  // 5 less one hit from each of the two balls is 3; a ball that struck on every step of its
  // crossing would take more.
  EXPECT_EQ(b.value(1, 8), 3) << "each ball strikes the brick it crosses once, for 1";
}

TEST(ButtleItemCon, ABallThatArrivesExactlyAtTheLaunchPointFinishesWithoutGliding) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50", 1));
  GameContrl& g = f.g();
  f.play.fireAt(0);
  ASSERT_EQ(g.vFireInit, Vector3(0)) << "no ball is back yet";
  // A ball dropped on the launch line is the first back: it fixes the launch point where it is.
  const Vector3 onTheLine(4, g.oBullet->transform().localScale().y / 2, -21);
  // No step runs between this call and the checks, so the ball must fix the launch point and be
  // counted inside the call itself.
  g.OnCreateButtleItem(onTheLine, 1, 0);
  EXPECT_EQ(g.vFireInit, onTheLine);
  EXPECT_EQ(g.m_nCallBackNum, 1) << "finished at once";
  ASSERT_TRUE(f.play.waitVolley(10));
  // The dropped ball and the fired one make 2. The fired ball comes back later and glides to x 4
  // without moving the launch point again.
  EXPECT_EQ(g.m_nCallBackNum, 2);
  EXPECT_FLOAT_EQ(g.vFireInit.x, 4);
}
