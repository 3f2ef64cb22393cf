// The daily star reward, map recovery, prop unlock repair and video milestones.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Random.h"
#include "profile/CChangeStr.h"
#include "tests/profile/ProfileWorld.h"

namespace {
std::vector<std::pair<int, int>> entries(const OrderedDict<int, int>& map) {
  return {map.begin(), map.end()};
}
using Entries = std::vector<std::pair<int, int>>;
}  // namespace

TEST(NetLivingStarReward, TodaysRowDependsOnTheDaysSinceTheFirstStart) {
  ProfileWorld world;
  world.boot();
  NetLiving& hero = world.hero();
  hero.CheckStarReward();
  EXPECT_EQ(hero.userData.m_nNowRewardID, 1);
  world.setNow(ProfileWorld::day(1));
  hero.CheckStarReward();
  EXPECT_EQ(hero.userData.m_nNowRewardID, 2);
  // From the third day: row 2, or row 3 once its unlock level 2 is passed.
  std::set<int> drawn;
  for (int day = 2; day < 40; ++day) {
    world.setNow(ProfileWorld::day(day));
    hero.CheckStarReward();
    drawn.insert(hero.userData.m_nNowRewardID);
  }
  EXPECT_EQ(drawn, std::set<int>{2});
  hero.GameEnd(0, 1, 1, {150, 1, 1, 2, {}});
  hero.GameEnd(0, 1, 2, {150, 1, 1, 2, {}});
  for (int day = 40; day < 80; ++day) {
    world.setNow(ProfileWorld::day(day));
    hero.CheckStarReward();
    drawn.insert(hero.userData.m_nNowRewardID);
  }
  EXPECT_EQ(drawn, (std::set<int>{2, 3}));
}

TEST(NetLivingStarReward, StarsFillTheTiersOfTheDayAndAreCapped) {
  ProfileWorld world;
  world.boot();
  NetLiving& hero = world.hero();
  UserData& u = hero.userData;
  // Row 1 needs 2, 4 and 6 stars.
  EXPECT_EQ(hero.GetNextReward(), 2);
  EXPECT_EQ(hero.CheckGetStarReward(), 0);
  hero.AddStarNum(5);
  hero.AddStarNum(3);
  EXPECT_EQ(u.m_nNowDayStarNum, 6);
  world.clearAnalytics();
  EXPECT_EQ(hero.CheckGetStarReward(), 1);
  EXPECT_EQ(u.m_nStarRewardTypeOk, 1);
  u.szStarRewardData = {1};
  u.m_nNowDayStarNum = 5;
  EXPECT_EQ(hero.CheckGetStarReward(), 1);
  EXPECT_EQ(u.m_nStarRewardTypeOk, 2);
  EXPECT_EQ(world.analytics("user").size(), 2u);
  EXPECT_EQ(world.analytics("user").back()["data"].dump(), R"({"nStarRewardTypeOk":2})");
  u.szStarRewardData = {1, 2};
  EXPECT_EQ(hero.CheckGetStarReward(), 0);
  EXPECT_EQ(hero.GetNextReward(), 6);
  u.szStarRewardData = {1, 2, 3};
  EXPECT_EQ(hero.GetNextReward(), 0);

  // The next day starts from nothing, with its own row.
  world.setNow(ProfileWorld::day(1));
  EXPECT_EQ(hero.GetNextReward(), 3);
  EXPECT_EQ(u.m_nNowDayStarNum, 0);
  EXPECT_TRUE(u.szStarRewardData.empty());
  EXPECT_EQ(u.m_nStarRewardTypeOk, 0);
}

TEST(NetLivingMap, RecordsWithResultsButNoMapStatesAreRecovered) {
  ProfileWorld world;
  // Levels 1 and 2 won long ago; map states lost.
  std::ofstream(world.savePath(), std::ios::binary) << CChangeStr::jja(
      R"({"isNew":0,"GuanKaDicts":{"1":{"score":9,"usetime":1},"2":{"score":9,"usetime":1}},"szLuckButtleList":[0]})");
  world.boot();
  const UserData& u = world.hero().userData;
  // Entries beyond the highest won level are revealed, the video-locked one as locked; a
  // shown but locked entry is the frontier.
  EXPECT_EQ(entries(u.mapLuckDict), (Entries{{1, 2}, {2, 2}, {3, 0}, {4, 1}}));
  EXPECT_EQ(u.nowLv, 3);
  // The unlock gifts of passed levels are repaired at start: props 2 (level 1) and 4 (level 2).
  EXPECT_EQ(entries(u.szSkillData), (Entries{{2, 2}, {4, 2}, {3, 1}}));
}

TEST(NetLivingMap, WinningEveryEntryLeavesNoFrontier) {
  ProfileWorld world;
  world.boot();
  NetLiving& hero = world.hero();
  hero.GameEnd(0, 1, 1, {10, 1, 1, 1, {}});
  hero.userData.mapLuckDict[3] = 1;  // unlocked by a video
  for (int level : {2, 3, 4, 5}) hero.GameEnd(0, 1, level, {10, 1, 1, 1, {}});
  EXPECT_EQ(entries(hero.userData.mapLuckDict), (Entries{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}}));
  EXPECT_EQ(hero.userData.nowLv, 0);
  EXPECT_EQ(hero.CheckLevelPass(5), 1);
  EXPECT_EQ(hero.CheckLevelPass(9), -1);
}

TEST(NetLivingMilestones, WatchedVideosAndWonLevelsSendTheirTokens) {
  ProfileWorld world;
  world.boot();
  world.clearAnalytics();
  for (int i = 0; i < 25; ++i) world.hero().RewardSuccess();
  EXPECT_EQ(world.hero().userData.ADRewardNum, 25);
  EXPECT_EQ(world.tokens(),
            (std::vector<std::string>{"bvad01", "bvad04", "bvad07", "bvad10", "bvad15", "bvad25"}));
  EXPECT_EQ(world.analytics("user").back()["data"].dump(), R"({"jilinum":25})");
  for (int level : {5, 10, 20, 50, 51})
    EXPECT_EQ(std::string(NetLiving::LevelToken(level)).size(), level == 51 ? 0u : 6u);
}
