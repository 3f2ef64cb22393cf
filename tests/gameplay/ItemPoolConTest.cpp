// The pools: what goes back comes out again, first in first out, and effects return themselves.
#include "gameplay/ButtleItemCon.h"
#include "gameplay/EffectAutoDestroy.h"
#include "gameplay/ItemPoolCon.h"
#include "tests/gameplay/BoardFixture.h"

// Idle cells are kept by kind, so asking for kind 2 must not hand out the returned brick of kind
// 1.
TEST(ItemPoolCon, ACellOfTheSameKindIsReusedAndAnotherKindIsNot) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50"));
  ItemPoolCon& pool = *ItemPoolCon::inst;
  const CellData cell{"3", "4", "1", "ffffff", "5"};
  GameObject* first = f.g().OnCreateItemObj(cell, f.g().oItemList.get(), 0)->gameObject();
  const size_t idle = pool.idleCells(1);
  pool.OnCallBackOverItem(first);
  EXPECT_EQ(pool.idleCells(1), idle + 1);
  EXPECT_EQ(first->name, "item");
  EXPECT_NE(pool.GetItemObj(2), first);
  // Takes out the cells that were idle before the return. With three of them, the returned one is
  // fourth in line and comes out on the next call.
  for (size_t i = 0; i < idle; ++i) pool.GetItemObj(1);
  EXPECT_EQ(pool.GetItemObj(1), first) << "first in, first out";
}

// The ball and its trail are counted in separate idle lists, by skin and by trail number, so
// either can be handed out without the other. Asking for trail -1 gives the ball bare.
TEST(ItemPoolCon, ABallReturnedWithItsTrailGivesTwoIdleObjects) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50"));
  ItemPoolCon& pool = *ItemPoolCon::inst;
  GameObject* ball = pool.GetButtleItemObj(3, 3);
  ButtleItemCon::Fresh(ball)->setInitButtle(3, 3);
  ASSERT_EQ(ball->transform().Find("obj")->childCount(), 1);
  EXPECT_EQ(ball->transform().Find("obj")->GetChild(0)->gameObject()->name, "3");
  pool.OnCallBackOneButtleItem(ball);
  EXPECT_EQ(pool.idleBalls(3), 1u);
  EXPECT_EQ(pool.AllTuoWeiItemList[3].size(), 1u);
  GameObject* again = pool.GetButtleItemObj(3, -1);
  EXPECT_EQ(again, ball);
  EXPECT_EQ(again->transform().Find("obj")->childCount(), 0) << "no trail attached";
}

TEST(ItemPoolCon, AnEffectIsBackInItsIdleListWhenItsTimeIsUp) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50"));
  ItemPoolCon& pool = *ItemPoolCon::inst;
  EffectAutoDestroy* shine =
      EffectAutoDestroy::PlayPooled("Shine", 0, 0.2f, Vector3(1, 1, 1), Color::red(), 0);
  ASSERT_NE(shine, nullptr);
  EXPECT_TRUE(shine->gameObject()->activeSelf());
  // The effect lasts 0.2 s, so it must still be out at 0.1 s and back by 0.25 s, with no call from
  // the test to return it.
  f.t.advance(0.1);
  EXPECT_EQ(pool.idleEffects("Shine"), 0u);
  f.t.advance(0.15);
  EXPECT_EQ(pool.idleEffects("Shine"), 1u);
  EXPECT_FALSE(shine->gameObject()->activeSelf());
  EXPECT_EQ(pool.GetEffectObj("Shine"), shine->gameObject());
}

TEST(ItemPoolCon, BreakingCellsDuringPlayReusesTheirObjects) {
  BoardFixture f;
  // The two bricks of 1 stand in column 6, the ball's path, one per row. The brick of 99 outlasts
  // the single ball, so the board is not emptied when a 1 breaks.
  ASSERT_TRUE(f.start("0-0,6,1,ffffff,1#0,1,1,ffffff,99|1-1,6,1,ffffff,1", 1, 1));
  f.play.fireAt(0);
  ASSERT_TRUE(f.play.waitVolley());
  EXPECT_EQ(ItemPoolCon::inst->idleCells(1), 0u) << "the broken brick came back as row 0's brick";
}

namespace {

// Gives null unless the ball's body has exactly one child, so a second trail left attached by
// mistake fails the tests just as a missing one does.
GameObject* trailOf(GameObject* ball) {
  Transform* body = ball->transform().Find("obj");
  return body && body->childCount() == 1 ? body->GetChild(0)->gameObject() : nullptr;
}

}  // namespace

TEST(ItemPoolCon, ABallBackFromPlayWaitsUnderTheBoardWithItsTrailForTheNextShot) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50"));
  GameObject& balls = *f.g().oBulletList;
  f.play.fireAt(0);
  ASSERT_TRUE(f.play.waitVolley());
  ASSERT_EQ(balls.children().size(), 1u);
  // A plain pointer is enough, since the ball stays a child of the list between shots; it is kept
  // to compare with the ball of the second shot.
  GameObject* ball = balls.children()[0].get();
  EXPECT_FALSE(ball->activeSelf());
  EXPECT_EQ(ball->name, "buttle");
  GameObject* trail = trailOf(ball);
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->name, std::to_string(f.g().nUseButtleTuoWeiType));

  f.play.fireAt(0);
  ASSERT_TRUE(f.t.stepUntil([&] { return !f.g().AllButtleItemList.empty(); }, 1));
  EXPECT_EQ(f.g().AllButtleItemList.front().get(), ball) << "the same ball flies again";
  EXPECT_TRUE(ball->activeInHierarchy());
  EXPECT_EQ(trailOf(ball), trail);
  ASSERT_TRUE(f.play.waitVolley());
  EXPECT_EQ(balls.children().size(), 1u);
}

// The ball is parked and fetched again with a different wish each time: its own trail, another
// one, none, and then one for a ball that was parked bare.
TEST(ItemPoolCon, ABallParkedWithItsTrailComesOutWithTheTrailAskedFor) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,50"));
  ItemPoolCon& pool = *ItemPoolCon::inst;
  const int skin = 3;
  GameObject* ball = pool.GetButtleItemObj(skin, 3);
  ball->transform().SetParent(&f.g().oBulletList->transform(), false);
  ButtleItemCon::Fresh(ball)->setInitButtle(skin, 3);
  GameObject* firstTrail = trailOf(ball);
  struct Case {
    int trail;        // asked for; -1 none
    bool sameObject;  // the parked trail itself
  };
  // sameObject is checked when true; false does not claim that the trail is a different object.
  // The order matters, because each case starts from what the one before left on the ball.
  for (const Case c : {Case{3, true}, Case{1, false}, Case{-1, false}, Case{1, false}}) {
    pool.OnCallBackOneButtleItem(ball);
    EXPECT_EQ(pool.idleBalls(skin), 1u);
    ASSERT_EQ(pool.GetButtleItemObj(skin, c.trail), ball) << c.trail;
    // Looked up before setInitButtle runs, so it is the pool itself that must have attached the
    // right trail.
    GameObject* trail = trailOf(ball);
    if (c.trail == -1) {
      EXPECT_EQ(ball->transform().Find("obj")->childCount(), 0) << "no trail";
      // Skipping setInitButtle leaves the ball without a trail for the next round.
      continue;
    }
    ASSERT_NE(trail, nullptr) << c.trail;
    EXPECT_EQ(trail->name, std::to_string(c.trail));
    if (c.sameObject) {
      EXPECT_EQ(trail, firstTrail);
    }
    ButtleItemCon::Fresh(ball)->setInitButtle(skin, c.trail);
  }
  pool.OnCallBackOneButtleItem(ball);
  EXPECT_EQ(pool.GetButtleObj(skin), ball);
  EXPECT_EQ(ball->transform().Find("obj")->childCount(), 0) << "a bare ball (the aim's marker)";
}
