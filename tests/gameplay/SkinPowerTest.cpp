// The powers of the ball skins, each at a chance of 1000 (always) and 0 (never), on a board
// where one ball flies straight up column 6 and strikes brick (3,6) once.
#include <gtest/gtest.h>

#include <functional>

#include "boot/ButtleXML.h"
#include "gameplay/ItemPoolCon.h"
#include "gameplay/SkinPower.h"
#include "hud/gameBodyUI.h"
#include "tests/gameplay/SpecialBoard.h"

namespace {

// The struck brick (3,6) with a neighbour above, one to the left and a brick far away.
const std::vector<Cell> kBoard{{3, 6, 1, 5}, {2, 6, 1, 9}, {3, 5, 1, 5}, {0, 11, 1, 50}};

struct PowerCase {
  // The number of the skin, its chance in thousandths, and the check to run once the volley and
  // the advance after it are over.
  int skin;
  int attribute;
  std::function<void(SpecialBoard&)> check;
};

}  // namespace

// Both ends are tested because a comparison off by one would be wrong about once in a thousand
// draws, or some five times in 5000. The seed makes the draws repeatable.
TEST(SkinPower, ChanceInThousandthsZeroNeverFiresThousandAlwaysDoes) {
  Random::InitState(1);
  ButtleXML skin;
  int fired[2] = {0, 0};
  for (int i = 0; i < 5000; ++i) {
    skin.nAttribute = 0;
    fired[0] += SkinPower::Fires(skin) ? 1 : 0;
    skin.nAttribute = 1000;
    fired[1] += SkinPower::Fires(skin) ? 1 : 0;
  }
  EXPECT_EQ(fired[0], 0);
  EXPECT_EQ(fired[1], 5000);
}

TEST(SkinPower, EachPowerAtChanceThousandAndZero) {
  const PowerCase cases[] = {
      {13, 1000,
       [](SpecialBoard& b) {
         // The volley's one hit takes 5 to 4 and the bomb takes it to 3. The neighbours lose the
         // bomb's 1 each, and the far brick shows that its reach is limited.
         EXPECT_EQ(b.value(3, 6), 3) << "the ball's 1 and the bomb's 1";
         EXPECT_EQ(b.value(2, 6), 8);
         EXPECT_EQ(b.value(3, 5), 4);
         EXPECT_EQ(b.value(0, 11), 50);
       }},
      {13, 0,
       [](SpecialBoard& b) {
         EXPECT_EQ(b.value(3, 6), 4);
         EXPECT_EQ(b.value(2, 6), 9);
         EXPECT_EQ(b.value(3, 5), 5);
       }},
      // Swap: the struck brick shows 4, so a neighbour with more takes 4.
      {14, 1000,
       [](SpecialBoard& b) {
         EXPECT_EQ(b.value(3, 6), 4);
         // The neighbours start at 9 and 5, both above 4, so either may be chosen and the test
         // must accept both.
         const bool swappedUp = b.value(2, 6) == 4, swappedLeft = b.value(3, 5) == 4;
         EXPECT_TRUE(swappedUp != swappedLeft) << "exactly one neighbour takes the 4";
         EXPECT_TRUE(b.game().isMfEffect);
       }},
      {14, 0,
       [](SpecialBoard& b) {
         EXPECT_EQ(b.value(2, 6), 9);
         EXPECT_EQ(b.value(3, 5), 5);
       }},
      {18, 1000,
       [](SpecialBoard& b) {
         EXPECT_EQ(b.value(3, 6), 3);
         EXPECT_EQ(b.value(2, 6), 8);
         // Brick (0,11) is out of the ball's way and far from the struck one, so the missing 1 can
         // come from nothing but the quake.
         EXPECT_EQ(b.value(0, 11), 49) << "the earthquake reaches the whole board";
       }},
      {18, 0, [](SpecialBoard& b) { EXPECT_EQ(b.value(0, 11), 50); }},
      {19, 1000, [](SpecialBoard& b) { EXPECT_EQ(b.at(3, 6), nullptr) << "the final hit"; }},
      {19, 0, [](SpecialBoard& b) { EXPECT_EQ(b.value(3, 6), 4); }},
      // Poison marks the brick; after the advance it loses the skin's 1 more.
      {22, 1000,
       [](SpecialBoard& b) {
         // The mark stays on the struck brick after its first loss, and 5 - 1 - 1 = 3 gives the
         // ball's hit and the poison's.
         EXPECT_TRUE(b.at(3, 6)->isZhongBu);
         EXPECT_EQ(b.value(3, 6), 3);
         EXPECT_FALSE(b.at(2, 6)->isZhongBu);
       }},
      {22, 0,
       [](SpecialBoard& b) {
         EXPECT_FALSE(b.at(3, 6)->isZhongBu);
         EXPECT_EQ(b.value(3, 6), 4);
       }},
      // Time stop: the board does not advance this turn.
      {21, 1000,
       [](SpecialBoard& b) { EXPECT_FLOAT_EQ(b.at(0, 11)->transform().localPosition().z, 19); }},
      {21, 0,
       [](SpecialBoard& b) { EXPECT_FLOAT_EQ(b.at(0, 11)->transform().localPosition().z, 16); }},
  };
  for (const PowerCase& c : cases) {
    SCOPED_TRACE("skin " + std::to_string(c.skin) + " at " + std::to_string(c.attribute));
    SpecialBoard b;
    // With killnum 1, each power that lowers numbers does so by 1. The checks go by starting row
    // and column: (0,11) is still found under that name after moving from z = 19 to 16.
    ASSERT_TRUE(b.start({.cells = kBoard, .skin = c.skin, .attribute = c.attribute, .killnum = 1}));
    ASSERT_TRUE(b.volleyUp());
    c.check(b);
  }
}

TEST(SkinPower, MagicSwapSendsTheSmallerNumberToTheLargerOne) {
  SpecialBoard b;
  // Struck, (3,6) shows 5; its only neighbour, above it, shows 9.
  ASSERT_TRUE(b.start(
      {.cells = {{3, 6, 1, 6}, {2, 6, 1, 9}, {0, 11, 1, 50}}, .skin = 14, .attribute = 1000}));
  b.play.fireAt(0);
  // Stops in mid-volley, as soon as the power is marked as used, because the effect object is
  // active for a limited time.
  ASSERT_TRUE(b.t.stepUntil([&] { return b.game().isMfEffect; }, 10));
  EXPECT_EQ(b.value(3, 6), 5);
  EXPECT_EQ(b.value(2, 6), 5);
  bool exchangeUp = false;
  // Effects stay children of the pool whether playing or idle, so the name alone is not enough and
  // activeSelf has to be checked.
  for (const auto& effect : b.game().itempool->PrefabsPool->children())
    exchangeUp |= effect->name == "ExchangeUp" && effect->activeSelf();
  EXPECT_TRUE(exchangeUp);
  ASSERT_TRUE(b.play.waitVolley());
  EXPECT_EQ(b.value(2, 6), 5) << "the swap fires once per volley";
}

// after is the smaller of 5 and the neighbour's number, and both cells end with it. The arrow
// points away from the smaller one: a 2 above sends its number down. Equal numbers count as coming
// from the neighbour, so a 5 on the right gives ExchangeLeft.
TEST(SkinPower, MagicSwapEffectIsNamedAfterWhereTheSmallerNumberGoes) {
  // The struck cell (3,6) shows 5; its one neighbour shows `value`.
  const struct {
    int row, column, value;
    const char* effect;
    int after;
  } cases[] = {{2, 6, 9, "ExchangeUp", 5},   {4, 6, 9, "ExchangeDown", 5},
               {3, 5, 9, "ExchangeLeft", 5}, {3, 7, 9, "ExchangeRight", 5},
               {2, 6, 2, "ExchangeDown", 2}, {3, 7, 5, "ExchangeLeft", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.effect) + " from " + std::to_string(c.value));
    SpecialBoard b;
    ASSERT_TRUE(b.start({.cells = {{3, 6, 1, 5}, {c.row, c.column, 1, c.value}, {0, 11, 1, 50}}}));
    // Called directly, without a ball, so the struck cell keeps its full 5.
    b.game().GetNextItemData(3, 6, b.at(3, 6));
    EXPECT_EQ(b.value(3, 6), c.after);
    EXPECT_EQ(b.value(c.row, c.column), c.after);
    std::vector<std::string> shown;
    for (const auto& effect : b.game().itempool->PrefabsPool->children())
      if (effect->activeSelf() && effect->name.starts_with("Exchange"))
        shown.push_back(effect->name);
    // Comparing the whole list also fails if a second exchange effect is playing.
    EXPECT_EQ(shown, std::vector<std::string>{c.effect});
  }
}

// The shake itself takes 18, from 50 to 32. The quake asked for 0.5 s later is refused and leaves
// the number alone; at 1.1 s it is accepted and takes 3, giving 29.
TEST(SkinPower, EarthquakeWithinASecondOfAShakeDoesNothing) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{3, 6, 1, 50}, {0, 11, 1, 50}}}));
  GameContrl& g = b.game();
  g.OnPlayShakeEffect();
  EXPECT_EQ(b.value(0, 11), 32);
  b.t.advance(0.5);
  g.GetEarthquakeData(3);
  EXPECT_EQ(b.value(0, 11), 32);
  EXPECT_FALSE(g.isMfEffect) << "a power that did not fire may fire later in the volley";
  b.t.advance(0.6);
  g.GetEarthquakeData(3);
  EXPECT_EQ(b.value(0, 11), 29);
  EXPECT_TRUE(g.isMfEffect);
}

TEST(SkinPower, PoisonMarksVanishWhenThePlayerChangesTheSkin) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{3, 6, 1, 9}, {0, 11, 1, 50}}, .skin = 22, .attribute = 1000}));
  ASSERT_TRUE(b.volleyUp());
  ASSERT_TRUE(b.at(3, 6)->isZhongBu);
  // Changing the id alone is not what the test relies on; GameChangeButtle is the call that
  // applies the new skin and clears the marks.
  b.player().userData.nowButtleId = 3;
  b.game().GameChangeButtle();
  EXPECT_FALSE(b.at(3, 6)->isZhongBu);
}

TEST(SkinPower, ScoreSkinAddsKillnumPerCellDestroyedInTheVolley) {
  SpecialBoard b;
  ASSERT_TRUE(
      b.start({.cells = {{3, 6, 1, 1}, {0, 11, 1, 50}}, .skin = 17, .attribute = 0, .killnum = 5}));
  ASSERT_TRUE(b.volleyUp());
  EXPECT_EQ(b.play.hud().m_nNowSorce, 10 + 5) << "the spark's 10 and the skin's 1 x 5";
}

// The drop happens in two stages. The break stores the place in szDaoJuEffect, and after the
// advance the prop is made from it and the store is emptied. This works at chance 0 too.
TEST(SkinPower, PropBallDropsAPropWhereItsFirstBrickBroke) {
  SpecialBoard b;
  ASSERT_TRUE(b.start({.cells = {{3, 6, 1, 1}, {0, 11, 1, 50}}, .skin = 20, .attribute = 0}));
  b.play.fireAt(0);
  ASSERT_TRUE(b.t.stepUntil([&] { return b.game().szDaoJuEffect.has_value(); }, 10));
  EXPECT_EQ(b.game().szDaoJuEffect->row, 3);
  ASSERT_TRUE(b.t.stepUntil([&] { return !b.game().szDaoJuEffect; }, 10))
      << "used after the advance";
  ItemObjCon* prop = b.at(3, 6);
  ASSERT_NE(prop, nullptr);
  // Which of the three beam props appears is not fixed, so the test accepts the whole range 7 to
  // 9.
  EXPECT_GE(prop->m_nItemType, 7);
  EXPECT_LE(prop->m_nItemType, 9);
  EXPECT_FLOAT_EQ(prop->transform().localPosition().z, 7)
      << "the broken brick's place after the advance";
  // The prop is already on the board but stays hidden at first, and is visible 1.3 s later.
  EXPECT_FALSE(prop->gameObject()->activeSelf());
  b.t.advance(1.3);
  EXPECT_TRUE(prop->gameObject()->activeSelf());
  EXPECT_EQ(prop->nGuanKaType, 2);
}
