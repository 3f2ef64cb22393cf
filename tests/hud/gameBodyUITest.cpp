// The overlay's score: sparks, bonuses, restored scores and the star count.
#include "boot/Language.h"
#include "boot/globalData.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/StarEffect.h"
#include "hud/UIGuideCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIStore.h"
#include "tests/hud/HudFixture.h"
#include "util/Fun.h"

// Sets up a small board or a table level, acts on the overlay through its public methods, clicks
// or shots, and reads its fields back. Most checks depend on the fixture's clock: sparks, the
// intro banner, the guide and the windows change only as time is stepped, so a wait is often split
// into one just short of the expected moment and one just past it. Scores are set directly where
// only the display matters, and earned by a fired volley where the undo has to take them back.
TEST(gameBodyUI, ScoreFromSparksAndBonusesAndItsStars) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,99"));
  gameBodyUI& hud = f.hud();
  EXPECT_EQ(hud.m_nNowSorce, 0);
  hud.CreateAddScoreItem(Vector3(0, 0, 10), 3, Color::red());
  EXPECT_TRUE(hud.scoreItemsFlying());
  // The score is credited on arrival while the effect still runs on: 0.35 s is enough for the
  // points, but the spark counts as flying until some time within the next 0.6 s.
  f.t.advance(0.35);
  EXPECT_EQ(hud.m_nNowSorce, 30) << "a spark carrying 3 adds 30 when it arrives";
  EXPECT_EQ(hud.tSorceNum->text, "30");
  f.t.advance(0.6);
  EXPECT_FALSE(hud.scoreItemsFlying());
  EXPECT_EQ(hud.szScoreItemList.size(), 1u) << "the spark is kept for reuse";
  // Unlike a spark, whose 3 became 3 * 10 = 30, a bonus is not multiplied, so 30 + 30 gives 60.
  hud.EwAddSorceNum(30);
  EXPECT_EQ(hud.m_nNowSorce, 60) << "a bonus is added as it is";
  EXPECT_EQ(hud.tAddSorceNum->text, "+30");
  hud.EwAddSorceNum(0);
  EXPECT_EQ(hud.m_nNowSorce, 60);
  hud.UpdateSorceNum(5);
  EXPECT_EQ(hud.tSorceNum->text, "5");

  // A fresh record replaces the level's data, so the star thresholds are exactly the 100 and 200
  // set here.
  hud.mapBaseXmlDict.emplace();
  hud.mapBaseXmlDict->nDoubleStar = 100;
  hud.mapBaseXmlDict->nTriStar = 200;
  // Both thresholds are inclusive, which the pairs on either side show: 99 gives one star and 100
  // two, 199 two and 200 three. The first star needs a single point, and a score of 0 earns none.
  const struct {
    int score, stars;
  } cases[] = {{0, 0}, {1, 1}, {99, 1}, {100, 2}, {199, 2}, {200, 3}, {5000, 3}};
  for (const auto& c : cases) EXPECT_EQ(hud.GetNowSorceStarNum(c.score), c.stars) << c.score;
}

TEST(gameBodyUI, StoppedSparksAddNothing) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,99"));
  gameBodyUI& hud = f.hud();
  hud.CreateAddScoreItem(Vector3(0, 0, 10), 2, Color::red());
  hud.StopAddScoreEffect();
  // One second is longer than the 0.95 s in which the spark of the previous test landed and
  // finished, so a spark that survived the stop would show here as 2 * 10 = 20 points.
  f.t.advance(1);
  EXPECT_EQ(hud.m_nNowSorce, 0);
  EXPECT_FALSE(hud.scoreItemsFlying());
}

TEST(gameBodyUI, TheIntroStartsPlayAtOnceOrAfterTheRainbowBanner) {
  BoardFixture f;
  GameContrl& g = f.g();
  gameBodyUI& hud = f.hud();
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,99"));
  EXPECT_TRUE(hud.tSorceNum->gameObject()->activeInHierarchy());
  EXPECT_FALSE(hud.tRewardLevel_txt->activeSelf());

  // Cleared by hand so that the wait for 1 further down sees level 10 begin play and not a value
  // left by the first board.
  g.nStartGame = 0;
  g.OnStartGuanKaGame(10, 1);
  ASSERT_TRUE(f.t.stepUntil([&] { return g.m_nGameLevel == 10; }, 2));
  EXPECT_EQ(g.nStartGame, 0);
  EXPECT_FALSE(hud.tSorceNum->gameObject()->activeInHierarchy())
      << "the banner takes the score's place";
  EXPECT_TRUE(hud.tRewardLevel_txt->activeSelf());
  // The two waits bracket the 1.5 s intro: play must not have begun after 1.4 s and must have
  // begun by 1.6 s.
  f.t.advance(1.4);
  EXPECT_EQ(g.nStartGame, 0) << "pop, hold and move take 1.5 s";
  ASSERT_TRUE(f.t.stepUntil([&] { return g.nStartGame == 1; }, 0.2));
  EXPECT_TRUE(hud.tRewardLevel_txt->activeSelf());
  EXPECT_FLOAT_EQ(hud.tRewardLevel_txt->transform().localScale().x, 0.8f);
  EXPECT_EQ(Camera::main()->transform().position(), globalData::gameBigBodycamarpos);

  // The banner outlives the intro; it is this call that hands its place back to the score.
  hud.ChangeStarUi();
  EXPECT_TRUE(hud.tSorceNum->gameObject()->activeInHierarchy());
  EXPECT_FALSE(hud.tRewardLevel_txt->activeSelf());
}

TEST(gameBodyUI, TheStarBarFillsAndLightsItsStarsAtTheThresholds) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,99"));
  gameBodyUI& hud = f.hud();
  hud.mapBaseXmlDict.emplace();
  hud.mapBaseXmlDict->nDoubleStar = 100;
  hud.mapBaseXmlDict->nTriStar = 200;
  // Reads the lit flag and not the sprite, because a star's picture is still animating just after
  // it lights.
  const auto lit = [&] {
    std::vector<bool> stars;
    for (int n = 1; n <= 3; ++n)
      stars.push_back(hud.oStarListObj->transform()
                          .Find("star" + std::to_string(n))
                          ->gameObject()
                          ->GetComponent<StarEffect>()
                          ->isStar);
    return stars;
  };
  // The fill is the score over the three-star threshold, capped at 1: 1 / 200 = 0.005, 199 / 200 =
  // 0.995, and 450 still gives 1. The rows run in order on one overlay, so the final drop from 450
  // to 50 also proves that stars two and three go out again.
  const struct {
    int score;
    std::vector<bool> stars;
    float fill;
  } cases[] = {{0, {false, false, false}, 0},    {1, {true, false, false}, 0.005f},
               {100, {true, true, false}, 0.5f}, {199, {true, true, false}, 0.995f},
               {200, {true, true, true}, 1},     {450, {true, true, true}, 1},
               {50, {true, false, false}, 0.25f}};
  for (const auto& c : cases) {
    hud.UpdateSorceNum(c.score);
    EXPECT_EQ(lit(), c.stars) << c.score;
    EXPECT_NEAR(hud.slidervalue->fillAmount, c.fill, 1e-4) << c.score;
  }
  // A star lights once: its shrinking copy plays out and the picture ends lit.
  f.t.advance(0.6);
  // The last row left a score of 50, so the first star is the one still lit once its animation has
  // had 0.6 s to end.
  StarEffect* first =
      hud.oStarListObj->transform().Find("star1")->gameObject()->GetComponent<StarEffect>();
  EXPECT_FALSE(first->animating());
  EXPECT_EQ(first->bgimg->sprite, Fun::GetSprite("UI/image/gameui/xxing"));
}

TEST(gameBodyUI, TheGuideSweepsHoldsOnTheRecommendedAngleAndEndsAtTheFirstTouch) {
  BoardFixture f;
  ASSERT_TRUE(f.play.startLevel(1));
  gameBodyUI& hud = f.hud();
  ASSERT_GT(hud.nGuide, 0) << "a first play of level 1 starts the guide";
  // Copied by value, since the overlay's own range is cleared later in this test.
  const std::vector<float> range = hud.mapBaseXmlDict->szAimAngle;
  ASSERT_EQ(range.size(), 2u);
  // The sweep runs 298 -> 422 degrees in 2 s and stops on the recommended range.
  ASSERT_TRUE(f.t.stepUntil([&] { return hud.nGuide == 2; }, 2));
  EXPECT_EQ(hud.tGuide->text, Language::GetLang(7004));
  const float aimed = f.g().oAim->transform().eulerAngles().y;
  EXPECT_GE(aimed + 0.01f, range[0]);
  EXPECT_LE(aimed - 0.01f, range[1]);
  // Together the waits of 2.9 s and 0.2 s bracket the 3 s hold: still holding at 2.9 s, sweeping
  // again by 3.1 s.
  f.t.advance(2.9);
  EXPECT_EQ(hud.nGuide, 2) << "the hold lasts 3 s";
  f.t.advance(0.2);
  EXPECT_EQ(hud.nGuide, 1);
  EXPECT_EQ(hud.tGuide->text, Language::GetLang(1011));
  f.t.advance(0.6);
  EXPECT_EQ(hud.nGuide, 1) << "one hold per sweep";
  ASSERT_TRUE(f.t.stepUntil([&] { return hud.nGuide == 2; }, 3)) << "the way back holds again";
  EXPECT_TRUE(f.g().oAimList->activeSelf()) << "the guide draws the aim line";

  f.play.fireAt(20);
  EXPECT_EQ(hud.nGuide, 0);
  EXPECT_FALSE(hud.oGuide->activeSelf());

  // Without a recommended range the guide sweeps and never holds.
  f.play.waitVolley();
  hud.mapBaseXmlDict->szAimAngle.clear();
  hud.OnShowHandAim();
  // The flag latches over all 300 steps, so a hold that began and ended between them would still
  // fail the test.
  bool held = false;
  for (int i = 0; i < 300; ++i) {
    f.t.step();
    held = held || hud.nGuide == 2;
  }
  EXPECT_FALSE(held);
  EXPECT_EQ(hud.nGuide, 1);
}

TEST(gameBodyUI, UndoIsPaidByDiamondsByVideoOrSendsThePlayerForMore) {
  // Type 0 pays 20 diamonds, type 1 plays a video and type 2 opens the shop. A balance of 5 is too
  // small for the price, so there the video decides between types 1 and 2.
  const struct {
    int diamonds;
    bool video;
    int type;
    bool undone;
  } cases[] = {{100, false, 0, true}, {5, true, 1, true}, {5, false, 2, false}};
  for (const auto& c : cases) {
    HudFixture f;
    ASSERT_TRUE(f.start("0-0,6,1,ffffff,1#0,1,1,ffffff,99", 30));
    f.hero().userData.nowLv = 10;
    f.hero().userData.diamond = c.diamonds;
    f.sdk->setVideoAvailable(c.video);
    f.t.step();
    gameBodyUI& hud = f.hud();
    hud.RewardVideo = c.video;
    f.play.fireAt(0);
    // The volley must have scored before the undo; otherwise a score of 0 afterwards would prove
    // nothing.
    ASSERT_TRUE(f.t.stepUntil([&] { return f.hud().m_nNowSorce > 0; }, 10));
    ASSERT_TRUE(hud.sydjbut->activeInHierarchy()) << c.diamonds;
    EXPECT_EQ(hud.nCallBackType, c.type) << c.diamonds;
    f.click(hud.sydjbut);
    if (c.video) {
      ASSERT_TRUE(f.sdk->isPlayingVideo());
      f.sdk->completeVideo();
      f.t.step();
    }
    if (c.type == 2) {
      ASSERT_TRUE(UIStore::inst->isShown()) << "the shop opens for more diamonds";
      EXPECT_EQ(f.g().nStartGame, 2) << "and the level waits behind it";
      f.t.advance(0.3);
      UIStore::inst->onClose();
      f.t.advance(0.3);
      EXPECT_TRUE(UIClick::IsInteractable(hud.sydjbut.get())) << "closing it gives the undo back";
    }
    EXPECT_EQ(f.g().nStartGame, 1) << c.diamonds;
    // An undone shot is no longer in flight and its points are gone. In the shop case the same
    // volley goes on with its score kept, since closing the shop buys nothing. Only type 0 changes
    // the balance, from 100 to 80.
    EXPECT_EQ(!f.g().isFire, c.undone) << c.diamonds;
    EXPECT_EQ(hud.m_nNowSorce == 0, c.undone) << c.diamonds;
    EXPECT_EQ(f.hero().userData.diamond, c.type == 0 ? c.diamonds - 20 : c.diamonds);
  }
}

// The fine-aim bar belongs between volleys: opened over a volley it steered the balls not yet
// fired, and its BACK brought the props bar into the volley, where extra balls held it open.
TEST(gameBodyUI, AVolleyInFlightKeepsItsRecallAndUndoBarOnly) {
  HudFixture f;
  ASSERT_TRUE(f.start("0-0,6,1,ffffff,1#0,1,1,ffffff,99", 5));
  gameBodyUI& hud = f.hud();
  f.t.step();
  // Checked before the shot as well, so that the button's absence during the volley can only come
  // from firing.
  ASSERT_TRUE(hud.yaoganbut->activeInHierarchy());
  f.play.fireAt(0);
  f.t.step();
  ASSERT_TRUE(f.g().isFire);
  EXPECT_TRUE(hud.oCallBackItemList->activeInHierarchy());
  EXPECT_FALSE(hud.yaoganbut->activeInHierarchy()) << "the fine-aim bar opens over the volley";
  ASSERT_TRUE(f.t.stepUntil([&] { return !f.g().isFire; }, 20));
  EXPECT_TRUE(hud.oGameItemList->activeInHierarchy());
  EXPECT_TRUE(hud.yaoganbut->activeInHierarchy()) << "the next volley can be aimed finely again";
}

TEST(gameBodyUI, ARainbowLevelNeverShowsTheUndoButton) {
  BoardFixture f;
  ASSERT_TRUE(f.play.startLevel(10));
  ASSERT_TRUE(f.g().IsRainbowLevel());
  f.g().bIsCallBack = 1;
  f.hud().OnChangeList(1);
  // Reads the button's own flag, as a button merely hidden by an inactive parent would not meet
  // the rule.
  EXPECT_FALSE(f.hud().sydjbut->activeSelf());
}

TEST(gameBodyUI, EnteringAPropsUnlockLevelOpensItsTutorialHalfASecondLater) {
  BoardFixture f;
  // The level is looked up from prop 2's unlock level, and the next check makes sure the reverse
  // table leads from that level back to prop 2.
  const int level = f.play.root().dapjuXmlDict.find(2)->nLockLv;
  ASSERT_EQ(*f.play.root().skillUnLuckData.find(level), 2);
  f.g().OnStartGuanKaGame(level, 1);
  ASSERT_TRUE(f.t.stepUntil([&] { return f.g().m_nGameLevel == level; }, 5));
  ASSERT_NE(UIGuideCon::inst, nullptr);
  // The half second is bracketed too: the tutorial is closed after 0.4 s and open by 0.6 s.
  f.t.advance(0.4);
  EXPECT_FALSE(UIGuideCon::inst->gameObject()->activeSelf());
  f.t.advance(0.2);
  EXPECT_TRUE(UIGuideCon::inst->gameObject()->activeSelf());
}
