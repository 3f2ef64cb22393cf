// The overlay's score: sparks, bonuses, restored scores and the star count.
#include "boot/globalData.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "tests/gameplay/BoardFixture.h"

TEST(gameBodyUI, ScoreFromSparksAndBonusesAndItsStars) {
  BoardFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,99"));
  gameBodyUI& hud = f.hud();
  EXPECT_EQ(hud.m_nNowSorce, 0);
  hud.CreateAddScoreItem(Vector3(0, 0, 10), 3, Color::red());
  EXPECT_TRUE(hud.scoreItemsFlying());
  f.t.advance(0.35);
  EXPECT_EQ(hud.m_nNowSorce, 30) << "a spark carrying 3 adds 30 when it arrives";
  EXPECT_EQ(hud.tSorceNum->text, "30");
  f.t.advance(0.6);
  EXPECT_FALSE(hud.scoreItemsFlying());
  EXPECT_EQ(hud.szScoreItemList.size(), 1u) << "the spark is kept for reuse";
  hud.EwAddSorceNum(30);
  EXPECT_EQ(hud.m_nNowSorce, 60) << "a bonus is added as it is";
  EXPECT_EQ(hud.tAddSorceNum->text, "+30");
  hud.EwAddSorceNum(0);
  EXPECT_EQ(hud.m_nNowSorce, 60);
  hud.UpdateSorceNum(5);
  EXPECT_EQ(hud.tSorceNum->text, "5");

  hud.mapBaseXmlDict.emplace();
  hud.mapBaseXmlDict->nDoubleStar = 100;
  hud.mapBaseXmlDict->nTriStar = 200;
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

  g.nStartGame = 0;
  g.OnStartGuanKaGame(10, 1);
  ASSERT_TRUE(f.t.stepUntil([&] { return g.m_nGameLevel == 10; }, 2));
  EXPECT_EQ(g.nStartGame, 0);
  EXPECT_FALSE(hud.tSorceNum->gameObject()->activeInHierarchy()) << "the banner takes the score's place";
  EXPECT_TRUE(hud.tRewardLevel_txt->activeSelf());
  f.t.advance(1.4);
  EXPECT_EQ(g.nStartGame, 0) << "pop, hold and move take 1.5 s";
  ASSERT_TRUE(f.t.stepUntil([&] { return g.nStartGame == 1; }, 0.2));
  EXPECT_TRUE(hud.tRewardLevel_txt->activeSelf());
  EXPECT_FLOAT_EQ(hud.tRewardLevel_txt->transform().localScale().x, 0.8f);
  EXPECT_EQ(Camera::main()->transform().position(), globalData::gameBigBodycamarpos);

  hud.ChangeStarUi();
  EXPECT_TRUE(hud.tSorceNum->gameObject()->activeInHierarchy());
  EXPECT_FALSE(hud.tRewardLevel_txt->activeSelf());
}
