// The special kinds on boards built for them: beam props, the extra-ball pickup, switch blocks,
// the reward chest and the rainbow core, driven by real volleys where a ball can reach them.
#include <gtest/gtest.h>

#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"
#include "gameplay/ButtleItemCon.h"
#include "hud/gameBodyUI.h"
#include "tests/gameplay/SpecialBoard.h"
#include "tests/support/LogCapture.h"

namespace {

// A cell without a text mesh counts as showing no number. activeSelf reads the text object's own
// flag, whatever state its parents are in.
bool numberShown(const ItemObjCon& cell) {
  return cell.textmesh && cell.textmesh->gameObject()->activeSelf();
}

}  // namespace

// The expected numbers follow the order of events. The beam on the way up takes (0,6) and (1,6)
// from 50 to 49, the ball takes (1,6) to 48, and the beam on the way down leaves 48 and 47. Brick
// (3,2) stands in the prop's row, so it would drop if kind 7 also struck sideways.
TEST(ItemObjConSpecial, ColumnPropStrikesItsColumnOnEveryPassAndLeavesAfterTheVolley) {
  SpecialBoard b;
  // Column 6 is the ball's path: up through the prop, onto brick (1,6), back through the prop.
  ASSERT_TRUE(b.start({.cells = {{0, 6, 1, 50}, {1, 6, 1, 50}, {3, 6, 7, 1}, {3, 2, 1, 50}}}));
  ASSERT_TRUE(b.volleyUp());
  EXPECT_EQ(b.value(0, 6), 48) << "two passes, one beam strike each";
  EXPECT_EQ(b.value(1, 6), 47) << "two beam strikes and the ball's own";
  EXPECT_EQ(b.value(3, 2), 50) << "not in the prop's column";
  EXPECT_EQ(b.at(3, 6), nullptr) << "a used prop leaves when the volley ends";
}

// Calling the touch by hand fixes the spacing, which shows that strikes and beam are limited
// separately: five touches 0.05 s apart take (0,6) from 50 to 45, though the second one does not
// restart the beam.
TEST(ItemObjConSpecial, ColumnPropTouchedFiveTimesFiresFiveTimes) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{0, 6, 1, 50}, {3, 6, 7, 1}, {3, 2, 1, 50}}}));
  ItemObjCon* prop = b.at(3, 6);
  ASSERT_NE(prop, nullptr);
  prop->OnColliderObjEffect();
  // fEffectTime marks the beam's last start. An unchanged value means the beam was left running, a
  // larger one that it began again.
  const float firstBeam = prop->fEffectTime;
  ASSERT_NE(prop->line, nullptr);
  // The beam stands at the prop's x and spans more than the playing field: z -22 lies below the
  // launch line at -21, and 24 above row 0 at 19.
  EXPECT_EQ(prop->line->GetPosition(0), Vector3(0, 1, -22));
  EXPECT_EQ(prop->line->GetPosition(1), Vector3(0, 1, 24));
  for (int touch = 2; touch <= 5; ++touch) {
    b.t.advance(0.05);
    prop->OnColliderObjEffect();
    if (touch == 2) {
      EXPECT_EQ(prop->fEffectTime, firstBeam) << "the beam restarts at most every 0.15 s";
    }
  }
  EXPECT_EQ(b.value(0, 6), 45);
  EXPECT_EQ(b.value(3, 2), 50);
  EXPECT_TRUE(prop->isUsed);
  // The beam can have restarted no later than the fifth touch, so a further 0.2 s puts the next
  // touch past the 0.15 s limit in any case.
  b.t.advance(0.2);
  prop->OnColliderObjEffect();
  EXPECT_GT(prop->fEffectTime, firstBeam);
}

// Kind 7 strikes its column, 8 its row and 9 both. rowStruck belongs to brick (3,9) and
// columnStruck to (0,4); a struck brick of 9 reads 8.
TEST(ItemObjConSpecial, EachPropKindBeamsAndStrikesItsLines) {
  // Props at (3,4) = (-6, z 10); a brick in their row, one in their column, one in neither.
  const struct {
    int kind;
    // These are the ends of the beam held in line. Column c stands at x = (c - 6) * 3 and row r at
    // z = 19 - 3r, so (3,4) gives x = -6 and z = 10. A column beam keeps that x, a row beam that
    // z.
    Vector3 firstFrom, firstTo;
    bool rowStruck, columnStruck;
  } cases[] = {{7, {-6, 1, -22}, {-6, 1, 24}, false, true},
               {8, {-17, 1, 10}, {17, 1, 10}, true, false},
               {9, {-17, 1, 10}, {17, 1, 10}, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // A new board for each kind keeps strikes from adding up, since the same bricks are compared
    // with 9 every time.
    SpecialBoard b;
    ASSERT_TRUE(b.start({.cells = {{3, 4, c.kind, 1}, {3, 9, 1, 9}, {0, 4, 1, 9}, {0, 9, 1, 9}}}));
    ItemObjCon* prop = b.at(3, 4);
    ASSERT_TRUE(prop && prop->line && prop->lineani);
    prop->OnColliderObjEffect();
    EXPECT_EQ(prop->line->GetPosition(0), c.firstFrom);
    EXPECT_EQ(prop->line->GetPosition(1), c.firstTo);
    EXPECT_EQ(prop->lineani->GetInteger("VectorLighting"), 1);
    // Kind 9 draws two beams at once: the row beam in line, checked above with the other kinds,
    // and the column beam in line_1.
    if (c.kind == 9) {
      ASSERT_TRUE(prop->line_1 && prop->lineani_1);
      EXPECT_EQ(prop->line_1->GetPosition(0), Vector3(-6, 1, -22));
      EXPECT_EQ(prop->line_1->GetPosition(1), Vector3(-6, 1, 24));
      EXPECT_EQ(prop->lineani_1->GetInteger("VectorLighting"), 1);
    }
    EXPECT_EQ(b.value(3, 9), c.rowStruck ? 8 : 9);
    EXPECT_EQ(b.value(0, 4), c.columnStruck ? 8 : 9);
    EXPECT_EQ(b.value(0, 9), 9);
    EXPECT_TRUE(prop->isUsed);
  }
}

TEST(ItemObjConSpecial, RowPropMarksAnotherPropInItsRowUsedWithoutFiringIt) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{4, 2, 8, 1}, {4, 9, 7, 1}, {4, 5, 1, 9}, {2, 5, 1, 9}}}));
  ItemObjCon* row = b.at(4, 2);
  ItemObjCon* other = b.at(4, 9);
  ASSERT_TRUE(row && other);
  // Taken before the strike, because an equal value afterwards is the evidence that the struck
  // prop did not start a beam of its own. Being marked used and firing are separate things.
  const float otherBeam = other->fEffectTime;
  row->OnColliderObjEffect();
  EXPECT_TRUE(other->isUsed);
  EXPECT_EQ(other->fEffectTime, otherBeam);
  EXPECT_EQ(b.value(4, 5), 8);
  EXPECT_EQ(b.value(2, 5), 9);
}

// The touch takes the pickup out of collision at once, but the balls are added at the end of the
// slide: the count is still 1 after 0.25 s and 1 + 3 = 4 after 0.55 s. It is read again after the
// volley to show that the pickup is not counted twice.
TEST(ItemObjConSpecial, PickupSlidesToTheLaunchLineAndAddsItsNumberOfBalls) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{0, 6, 1, 50}, {3, 6, 6, 3}, {2, 1, 1, 50}}}));
  GameContrl& g = b.game();
  ItemObjCon* pickup = b.at(3, 6);
  ASSERT_NE(pickup, nullptr);
  b.play.fireAt(0);
  ASSERT_TRUE(b.t.stepUntil([&] { return pickup->bMoveEffect; }, 5));
  EXPECT_FALSE(pickup->isTrggle);
  EXPECT_FALSE(pickup->spcol->enabled());
  // The slide starts from this stored position. With z = 10 the halfway point is (10 - 21) / 2 =
  // -5.5, and one frame of movement is 31 / 30, about 1.03, which the tolerance of 1.1 covers.
  const Vector3 from = pickup->vStartPos;
  b.t.advance(0.25);
  const Vector3 halfway = pickup->transform().position();
  // Halfway to the launch line, give or take the frame of the touch (31 units in 30 frames).
  EXPECT_NEAR(halfway.z, (from.z - 21) / 2, 1.1f) << "to the launch line in 0.5 s";
  EXPECT_FLOAT_EQ(halfway.x, from.x);
  EXPECT_EQ(g.m_nMaxButtleNum, 1);
  b.t.advance(0.3);
  EXPECT_FALSE(pickup->enabled()) << "back in the pools at the end of its slide";
  EXPECT_EQ(g.m_nMaxButtleNum, 4);
  ASSERT_TRUE(b.play.waitVolley());
  EXPECT_EQ(g.m_nMaxButtleNum, 4);
  EXPECT_EQ(b.at(3, 6), nullptr);
}

// Kind 14 is the closed form and 13 the open one. One object changes its kind after each volley
// and keeps its 5 throughout, even while the number is hidden. The balls fly up column 6, away
// from the block in column 2.
TEST(ItemObjConSpecial, SwitchBlockStartsClosedOpensAfterOneTurnClosesAfterTheNext) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{2, 2, 14, 5}, {1, 6, 1, 50}}}));
  ItemObjCon* block = b.at(2, 2);
  ASSERT_NE(block, nullptr);
  ASSERT_NE(block->ani, nullptr);
  EXPECT_EQ(block->m_nItemType, 14);
  EXPECT_FALSE(numberShown(*block));
  EXPECT_EQ(block->ani->GetInteger("Closed"), 1);
  // The result tells the caller what the hit did: 0 ignored, 1 struck and still standing, 2
  // broken.
  EXPECT_EQ(block->OnColliderObj(0, 1, 1), 0) << "closed blocks ignore hits";
  ASSERT_TRUE(b.volleyUp());
  EXPECT_EQ(block->m_nItemType, 13);
  EXPECT_TRUE(numberShown(*block));
  EXPECT_EQ(block->ani->GetInteger("Open"), 1);
  ASSERT_TRUE(b.volleyUp());
  EXPECT_EQ(block->m_nItemType, 14);
  EXPECT_FALSE(numberShown(*block));
  EXPECT_EQ(block->ani->GetInteger("Close"), 1);
  EXPECT_EQ(block->nValue, 5);
}

// The reward "2,3" means three pieces of prop 2, hence before + 3. The flight and opening are done
// by 0.55 s and the grant follows 0.8 s after the opening, so 0.55 + 0.85 = 1.4 s covers the whole
// sequence.
TEST(ItemObjConSpecial, ChestOfTheCurrentUnpassedLevelFliesOpensThenGrants) {
  SpecialBoard b;
  // Up column 6 into the path entry (3,6); the path leads on through the chest (1,6).
  ASSERT_TRUE(b.start({.cells = {{3, 6, 23, 1}, {1, 6, 22, 1}, {0, 2, 1, 50}},
                       .boxReward = "2,3",
                       .path = {{0.5f, 0.5f, 16}, {0.5f, 0.5f, 19}}}));
  GameContrl& g = b.game();
  ItemObjCon* chest = b.at(1, 6);
  ASSERT_NE(chest, nullptr);
  // Read before the shot, so the check does not depend on how many the player starts with.
  const int before = b.player().userData.szSkillData[2];
  b.play.fireAt(0);
  ASSERT_TRUE(b.t.stepUntil([&] { return chest->nBoxEffect != 0; }, 10));
  EXPECT_TRUE(g.AllButtleItemList.empty()) << "the chest stops the volley";
  b.t.advance(0.55);
  EXPECT_EQ(chest->transform().position(), Vector3(0, 2, 15));
  EXPECT_FLOAT_EQ(chest->transform().localScale().x, 1.5f);
  EXPECT_TRUE(chest->OpenEffect->activeSelf());
  EXPECT_FALSE(chest->CloseEffect->activeSelf());
  EXPECT_EQ(chest->ani->GetInteger("Open"), 1);
  EXPECT_EQ(b.player().userData.szSkillData[2], before) << "granted only 0.8 s after opening";
  b.t.advance(0.85);
  EXPECT_EQ(b.player().userData.szSkillData[2], before + 3);
  EXPECT_EQ(g.nStartGame, 0);
  EXPECT_EQ(b.play.hud().m_nNowSorce, 900) << "the three-star score";
  EXPECT_EQ(b.player().userData.GuanKaDicts[SpecialBoard::kLevel].score, 900);
}

// An opened chest differs from a new one in its animator, its scale and its two effect objects.
// The pool hands out the same object again, so anything not put back would show on the next board.
TEST(ItemObjConSpecial, ChestReusedFromThePoolsStandsClosedAgain) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{3, 6, 22, 1}, {0, 2, 1, 50}}, .boxReward = "2,3"}));
  ItemObjCon* chest = b.at(3, 6);
  ASSERT_TRUE(chest && chest->ani);
  chest->OnStartBoxEffect();
  // The sequence must run to its end here, so that the chest goes back with all the changes that
  // opening makes.
  b.t.advance(1.4);
  ASSERT_EQ(chest->ani->GetInteger("Open"), 1);
  b.game().OnCallBackMainUI();
  ASSERT_TRUE(b.play.startLevel(SpecialBoard::kLevel));
  ItemObjCon* again = b.at(3, 6);
  ASSERT_EQ(again, chest) << "the same pooled object";
  EXPECT_EQ(again->ani->GetInteger("Open"), 0);
  EXPECT_EQ(again->ani->evaluate().glow, 0) << "no glow of an opened chest";
  EXPECT_FALSE(again->OpenEffect->activeSelf());
  EXPECT_TRUE(again->CloseEffect->activeSelf());
  EXPECT_FLOAT_EQ(again->transform().localScale().x, 1);
}

TEST(ItemObjConSpecial, ChestOfAPassedLevelEndsItAtOnceAndGivesNothing) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{3, 6, 22, 1}, {0, 2, 1, 50}}, .boxReward = "2,3"}));
  // The level is marked as passed after the board is built, so the chest has to look this up when
  // it is set off. No time is advanced afterwards: the level must end within the call itself.
  b.player().userData.mapLuckDict[SpecialBoard::kLevel] = 2;
  const int before = b.player().userData.szSkillData[2];
  b.at(3, 6)->OnStartBoxEffect();
  EXPECT_EQ(b.game().nStartGame, 0);
  EXPECT_EQ(b.player().userData.szSkillData[2], before);
  EXPECT_EQ(b.play.hud().m_nNowSorce, 900);
  EXPECT_EQ(b.player().userData.GuanKaDicts[SpecialBoard::kLevel].score, 900);
}

TEST(ItemObjConSpecial, ChestWithABadRewardIsReportedGivesNothingAndStillEndsTheLevel) {
  // The first text lacks the count, the second names an id the player does not own. Both must
  // still reach the end of the level, or the player would be stuck on the board.
  for (const char* reward : {"2", "99,3"}) {
    SCOPED_TRACE(reward);
    SpecialBoard b;
    ASSERT_TRUE(b.start({.cells = {{3, 6, 22, 1}, {0, 2, 1, 50}}, .boxReward = reward}));
    const int before = b.player().userData.szSkillData[2];
    b.at(3, 6)->OnStartBoxEffect();
    // Capture starts after the chest is set off, so the single error counted is the one reported
    // when the reward falls due.
    LogCapture log;
    b.t.advance(1.4);
    EXPECT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.contains("chest reward \"" + std::string(reward) + "\""));
    EXPECT_EQ(b.player().userData.szSkillData[2], before);
    EXPECT_FALSE(b.player().userData.szSkillData.contains(99)) << "no prop of that id is made up";
    EXPECT_EQ(b.game().nStartGame, 0);
    EXPECT_EQ(b.player().userData.GuanKaDicts[SpecialBoard::kLevel].score, 900);
  }
}

// Times run from the hit: growth begins at 0.3 s, ends at 2.3 s, and the core goes at 2.6 s. The
// checks fall at 0.25, 1.3, 2.35 and 2.7 s, on either side of those changes.
TEST(ItemObjConSpecial, CoreBlastWaitsGrowsForTwoSecondsThenLingers) {
  SpecialBoard b;
  ASSERT_TRUE(
      b.start({.cells = {{2, 12, 21, 1}, {0, 2, 1, 50}}, .rainbow = true, .launchColumn = 12}));
  ItemObjCon* core = b.at(2, 12);
  ASSERT_TRUE(core && core->spcol);
  SphereCollider& blast = *core->spcol;
  EXPECT_EQ(core->OnColliderObj(-1, 1, 1), 2);
  EXPECT_TRUE(blast.enabled());
  EXPECT_TRUE(blast.isTrigger);
  b.t.advance(0.25);
  EXPECT_FLOAT_EQ(blast.radius, 0.01f) << "due 0.3 s after the core reached 0";
  b.t.advance(1.05);
  // The radius grows by 100 in 2 s, about 0.8 a frame, so the tolerance of 2 allows for roughly
  // two frames.
  EXPECT_NEAR(blast.radius, 50, 2) << "halfway through its two seconds of growth";
  b.t.advance(1.05);
  EXPECT_FLOAT_EQ(blast.radius, 100);
  EXPECT_FALSE(blast.enabled());
  EXPECT_TRUE(core->enabled()) << "lingers 0.3 s";
  // The win waits for the core to leave, not for the blast to reach full size.
  EXPECT_TRUE(b.player().szGameResult.empty());
  b.t.advance(0.35);
  EXPECT_FALSE(core->enabled());
  ASSERT_FALSE(b.player().szGameResult.empty()) << "the level is won";
}

TEST(ItemObjConSpecial, RainbowCoreBlastSweepsBricksAndPathEntriesAndWins) {
  SpecialBoard b;
  // The rainbow board: column 12 stands at x = 0, straight above the launcher.
  ASSERT_TRUE(b.start({.cells = {{2, 12, 21, 1},
                                 {2, 10, 1, 5},
                                 {1, 3, 2, 5},
                                 {3, 5, 23, 1},
                                 {2, 14, 16, 5},
                                 {1, 20, 14, 5}},
                       .rainbow = true,
                       .launchColumn = 12,
                       .skin = 7}));
  GameContrl& g = b.game();
  ASSERT_NE(g.oBullet, nullptr);
  EXPECT_EQ(g.oBullet->GetComponent<ButtleItemCon>()->GetButtleType(), 2) << "rainbow skin";
  EXPECT_FLOAT_EQ(b.at(2, 10)->transform().localScale().x, 0.65f);
  ItemObjCon* core = b.at(2, 12);
  ASSERT_NE(core, nullptr);
  b.play.fireAt(0);
  ASSERT_FALSE(g.AllButtleItemList.empty());
  EXPECT_EQ(g.AllButtleItemList[0]->transform().Find("obj")->childCount(), 0) << "no trail";
  ASSERT_TRUE(b.t.stepUntil([&] { return core->nBoomEffect != 0; }, 10));
  EXPECT_TRUE(g.AllButtleItemList.empty()) << "the blast stops the volley";
  EXPECT_FALSE(core->oObj->activeSelf());
  // The blast needs about 0.3 + 2 + 0.3 = 2.6 s, well inside the limit of 5.
  ASSERT_TRUE(b.t.stepUntil([&] { return !core->enabled(); }, 5));
  EXPECT_EQ(b.at(2, 10), nullptr);
  EXPECT_EQ(b.at(1, 3), nullptr);
  EXPECT_EQ(b.at(3, 5), nullptr);
  EXPECT_NE(b.at(2, 14), nullptr) << "a nine-cell bomb stays";
  EXPECT_NE(b.at(1, 20), nullptr) << "a switch block stays";
  // The brick, the kind 2 cell and the path entry make three. The check is a lower bound, so it
  // does not settle whether the core itself is counted.
  EXPECT_GE(g.m_nDelButtleNum, 3);
  ASSERT_FALSE(b.player().szGameResult.empty());
  EXPECT_EQ(b.player().szGameResult[0], SpecialBoard::kLevel);
}
