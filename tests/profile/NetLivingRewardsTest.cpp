// The daily star reward, the daily gift's popup, map recovery, prop unlock repair and video
// milestones.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/AddItemEffectCon.h"
#include "lobby/UICanvasCon.h"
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

// The gift's popup tells the player what arrived and, when the gift changed the ball in play,
// which ball it is now and what its power does.
TEST(NetLivingDailyGift, ThePopupNamesWhatTheGiftGave) {
  ProfileWorld world;
  world.withWindows = true;
  struct Shown {
    bool open;
    std::vector<std::pair<std::string, std::string>> rows;
    std::string message;
  };
  const auto popup = [&] {
    AddItemEffectCon& p = *UICanvasCon::inst->uiItemEffectCon;
    Shown shown{p.gameObject()->activeSelf(), {}, p.tMsg ? p.tMsg->text : ""};
    if (!p.oList) return shown;  // never opened in this run
    for (int n = 0; n < p.oList->transform().childCount(); ++n) {
      Transform* row = p.oList->transform().GetChild(n);
      const auto part = [&](const char* name) { return row->Find(name)->gameObject(); };
      const Image* picture = part("itemimage")->GetComponent<Image>();
      shown.rows.emplace_back(picture->sprite ? picture->sprite->name : "",
                              part("num")->GetComponent<Text>()->text);
    }
    return shown;
  };
  const std::vector<std::pair<std::string, std::string>> propOnly{{"UI/image/gameui/daoju3", "+1"}};

  world.boot();
  Shown first = popup();
  EXPECT_TRUE(first.open);
  EXPECT_EQ(first.rows,
            (std::vector<std::pair<std::string, std::string>>{{"UI/image/store/buttle/b", "Skin"},
                                                              {"UI/image/store/buttle/b", "Skin"},
                                                              {"UI/image/store/buttle/b", "Skin"},
                                                              {"UI/image/gameui/daoju3", "+1"}}));
  EXPECT_EQ(first.message, "Gift: the Skin ball. Shakes the board");
  world.root().saveData();

  world.setNow(ProfileWorld::day(0, 20));
  world.boot();
  EXPECT_FALSE(popup().open) << "one gift a day";

  // The next day the skins are owned: the prop alone, and the ball the player chose stays.
  world.hero().UseButtle(0, "change");
  world.root().saveData();
  world.setNow(ProfileWorld::day(1));
  world.boot();
  Shown later = popup();
  EXPECT_TRUE(later.open);
  EXPECT_EQ(later.rows, propOnly);
  EXPECT_EQ(later.message, "Gift: Line clear x1");
  EXPECT_EQ(world.hero().userData.nowButtleId, 0);
}

// A gift ball the table does not offer is still given (the record keeps it) but has no row in
// the popup: like every gain, its row comes from the offered balls.
TEST(NetLivingDailyGift, ABallTheTableDoesNotOfferGetsNoRow) {
  ProfileWorld world;
  world.withWindows = true;
  world.write("xml/other/Buttle.xml", ProfileWorld::skin(0, 1, 1) + ProfileWorld::skin(18, 7, 1) +
                                          ProfileWorld::skin(19, 8, 0) +
                                          ProfileWorld::skin(20, 9, 1));
  world.boot();
  AddItemEffectCon& popup = *UICanvasCon::inst->uiItemEffectCon;
  ASSERT_TRUE(popup.gameObject()->activeSelf());
  std::vector<std::string> rows;
  for (int n = 0; n < popup.oList->transform().childCount(); ++n) {
    const Image* picture = popup.oList->transform()
                               .GetChild(n)
                               ->Find("itemimage")
                               ->gameObject()
                               ->GetComponent<Image>();
    rows.push_back(picture->sprite ? picture->sprite->name : "");
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"UI/image/store/buttle/b", "UI/image/store/buttle/b",
                                            "UI/image/gameui/daoju3"}));
  EXPECT_EQ(world.hero().userData.szLuckButtleList, (std::vector<int>{0, 18, 19, 20}));
  EXPECT_EQ(world.hero().userData.nowButtleId, 18);
}

// The start-up repair of unlock gifts runs only for records holding at most four prop keys.
TEST(NetLivingMap, TheUnlockGiftRepairLeavesRecordsWithFiveOrMorePropKeys) {
  const struct {
    const char* skills;
    Entries expected;
  } cases[] = {
      {R"({"1":0,"3":0,"5":0,"9":0})", {{1, 0}, {3, 1}, {5, 0}, {9, 0}, {2, 2}}},
      {R"({"1":0,"3":0,"5":0,"9":0,"10":0})", {{1, 0}, {3, 1}, {5, 0}, {9, 0}, {10, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skills);
    ProfileWorld world;
    // Level 1 passed (prop 2 unlocks there), its gift lost; the day's gift adds prop 3.
    std::ofstream(world.savePath(), std::ios::binary) << CChangeStr::jja(
        std::string(R"({"isNew":0,"szSkillData":)") + c.skills +
        R"(,"GuanKaDicts":{"1":{"score":9,"usetime":1}},"mapLuckDict":{"1":2,"2":1,"3":0},)"
        R"("szLuckButtleList":[0,18,19,20]})");
    world.boot();
    EXPECT_EQ(entries(world.hero().userData.szSkillData), c.expected);
  }
}
