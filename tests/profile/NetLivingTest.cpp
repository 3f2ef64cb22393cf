/*
 * Checks the player record over starts, levels, purchases and days. `ProfileWorld` supplies the
 * clock, the save file and the analytics lines; a further `boot` stands for a restart and reads
 * what was saved, so changes have to be saved before it. Most tests then call the `NetLiving`
 * methods directly and compare both the stored fields and the events sent. Clearing the analytics
 * first makes index 0 the first event of the steps under test.
 */
#include <gtest/gtest.h>

#include "audio/CSoundManager.h"
#include "profile/NetLiving.h"
#include "profile/SaveFile.h"
#include "tests/profile/ProfileWorld.h"
#include "tests/support/LogCapture.h"

namespace {
// Turned into a list of pairs so that a comparison covers the order of the keys as well as their
// values.
std::vector<std::pair<int, int>> dictEntries(const OrderedDict<int, int>& map) {
  return {map.begin(), map.end()};
}
using Entries = std::vector<std::pair<int, int>>;

// Returns the unscrambled save text. The status is checked with EXPECT because the ASSERT macros
// cannot be used in a function that returns a value.
std::string savedText(const ProfileWorld& world) {
  SaveFile file(world.savePath());
  std::string text;
  EXPECT_EQ(file.read(text), SaveFile::ReadStatus::Ok);
  return text;
}
}  // namespace

TEST(NetLiving, FirstStartGivesAFreshPlayerWithTheDailyGift) {
  ProfileWorld world;
  // Set up before the boot, since the message about the absent save file is logged while booting.
  LogCapture log;
  gameRoot& root = world.boot();
  ASSERT_EQ(root.bootState, BootState::Finished) << root.bootError;
  EXPECT_TRUE(log.contains("存档文件不存在"));
  const UserData& u = world.hero().userData;
  EXPECT_EQ(u.diamond, 100);
  EXPECT_EQ(u.lv, 0);
  EXPECT_EQ(u.nowLv, 1);
  EXPECT_EQ(u.isNew, 0);
  EXPECT_EQ(u.setupSound, 1);
  EXPECT_EQ(u.setupVibrate, 1);
  EXPECT_EQ(u.nNowTryButtleId, -1);
  EXPECT_EQ(u.nOldUseButtleId, -1);
  EXPECT_EQ(u.regTime, world.now());
  // The same moment as `regTime`, but with the UTC clock reading: 10:00 in the zone one hour ahead
  // is stored as 09:00, and the text still carries the local offset.
  EXPECT_EQ(u.regtimeUTC.toIsoText(), "2026-03-10T09:00:00+01:00");
  // 10 March is day 31 + 28 + 10 = 69 of the year.
  EXPECT_EQ(u.lastDay, 69);
  EXPECT_EQ(dictEntries(u.mapLuckDict), (Entries{{1, 1}}));
  // The daily gift: skins 18 to 20 (18 in use) and one prop 3.
  EXPECT_EQ(u.szLuckButtleList, (std::vector<int>{0, 18, 19, 20}));
  EXPECT_EQ(u.nowButtleId, 18);
  EXPECT_EQ(u.nowTuoWeiId, 7);
  EXPECT_EQ(dictEntries(u.szSkillData), (Entries{{3, 1}}));

  ASSERT_EQ(world.analytics("user_once").size(), 1u);
  const auto once = world.analytics("user_once")[0]["data"];
  EXPECT_EQ(
      once.dump(),
      R"({"accountid":"","jilinum":0,"level":1,"regtime":"2026-03-10 10:00:00",)"
      R"("regtimeUTC":"2026-03-10 09:00:00","logintime":"2026-03-10 10:00:00","diamond":0,)"
      R"("onlinetime":0,"fpsgame":0,"fpslobby":0,"deadcount":0,"nUseItemSum":0,"channel":"desktop",)"
      R"("nABTest":0,"nStarRewardTypeOk":0,"nGetStarRewardType":0,"nOpenButtleWinNum":0})");
  int logins = 0;
  // `contains` gives a bool, so the sum is the number of user records that carry a login time.
  for (const auto& line : world.analytics("user")) logins += line["data"].contains("logintime");
  EXPECT_EQ(logins, 1) << "one login, one record";
  EXPECT_EQ(world.events("NewPlayer").size(), 1u);
  EXPECT_EQ(world.events("buttleget").size(), 3u);
  EXPECT_EQ(world.events("buttleuse").at(0)["idx"], 18);
  EXPECT_EQ(world.events("itemget").at(0).dump(), R"({"idx":3,"num":1,"sReason":"daygift"})");
  EXPECT_TRUE(world.tokens().empty());
}

TEST(NetLiving, SaveAndRestartReproduceEveryFieldByteForByte) {
  ProfileWorld world;
  world.boot();
  NetLiving& first = world.hero();
  // These calls move many fields away from their defaults, so that a field lost in saving shows up
  // as a difference.
  first.addDiamond(23, "lookvideo");
  first.GameStart(1);
  first.GameEnd(0, 1, 1, {150, 31, 4, 2, {}});
  first.InGameing(false);
  first.userData.onlineSec = 77;
  world.engine().platform().setFocus(false);  // losing focus saves at once
  world.engine().step();
  const std::string saved = savedText(world);
  // Reading and rewriting the text must change nothing. Without that, the comparison after the
  // restart could not tell a formatting change from a changed value.
  ASSERT_EQ(UserData::fromJson(saved).value().toJson(), saved);

  world.setNow(ProfileWorld::day(0, 18));
  LogCapture log;
  world.boot();
  EXPECT_EQ(world.root().userDataText, saved);
  EXPECT_TRUE(log.contains("InitNetLinging - 2026-03-10 10:00:00"));
  // Only the login time and the level in play (cleared at every load) differ on a restart the
  // same day.
  UserData again = world.hero().userData;
  EXPECT_EQ(again.loginTime, world.now());
  EXPECT_EQ(again.lv, 0);
  const UserData before = UserData::fromJson(saved).value();
  EXPECT_EQ(before.lv, 1);
  // The two fields that may differ are set back in the copy, and the rest is compared as one text.
  // A field added to the record later is covered without touching this test, provided it is
  // written to the save.
  again.loginTime = before.loginTime;
  again.lv = before.lv;
  EXPECT_EQ(again.toJson(), saved);
}

TEST(NetLiving, WinningLevelOneRevealsItsSuccessorsAndKeepsTheBest) {
  ProfileWorld world;
  world.boot();
  NetLiving& hero = world.hero();
  world.clearAnalytics();
  hero.GameStart(1);
  EXPECT_TRUE(hero.InGameing());
  EXPECT_EQ(hero.userData.lv, 1);
  // The first 0 reports a win and the following 1, 1 are the game model and the level. The braces
  // begin with score 150, time 31, four volleys and two stars, as the event below shows.
  hero.GameEnd(0, 1, 1, {150, 31, 4, 2, {}});
  const UserData& u = hero.userData;
  // Level 1 becomes passed (2), level 2 opens (1), and level 3 is revealed but still locked (0).
  EXPECT_EQ(dictEntries(u.mapLuckDict), (Entries{{1, 2}, {2, 1}, {3, 0}}));
  EXPECT_EQ(u.nowLv, 2);
  EXPECT_EQ(u.GuanKaDicts.find(1)->score, 150);
  EXPECT_EQ(u.GuanKaDicts.find(1)->usetime, 31);
  // After the first value come this run's score, the best score including this run, the star
  // difference and the best score before it, which is 0 on a first win.
  EXPECT_EQ(hero.szGameResult, (std::vector<int>{1, 150, 150, 2, 0}));
  // Passing level 1 unlocks prop 2: two of it.
  EXPECT_EQ(*u.szSkillData.find(2), 2);
  EXPECT_EQ(world.events("itemget").at(0).dump(), R"({"idx":2,"num":2,"sReason":"pass_reward"})");
  EXPECT_EQ(world.events("levelwin").at(0).dump(),
            R"({"idx":1,"longtime":31,"score":150,"fps":0,"starttype":0,"nSkill_1":0,"nSkill_2":2,)"
            R"("nSkill_3":1,"nFireNum":4,"nStarNum":2})");
  EXPECT_EQ(world.tokens(), std::vector<std::string>{"bvlv01"});

  // A worse run keeps the best score and its time; the star difference is negative.
  hero.GameEnd(0, 1, 1, {250, 20, 3, 3, {}});
  // The time of 12 is shorter than 20 but belongs to a lower score, so it must not replace the
  // stored one: score and time are kept as a pair.
  hero.GameEnd(0, 1, 1, {90, 12, 5, 0, {}});
  EXPECT_EQ(u.GuanKaDicts.find(1)->score, 250);
  EXPECT_EQ(u.GuanKaDicts.find(1)->usetime, 20);
  EXPECT_EQ(hero.szGameResult, (std::vector<int>{1, 90, 250, -2, 250}));
  EXPECT_EQ(*u.szSkillData.find(2), 2);  // the unlock gift comes with the first pass only
  EXPECT_EQ(world.events("itemget").size(), 1u);
  EXPECT_EQ(world.tokens().size(), 3u);  // the call is made with an empty token: nothing sent

  // Another game model is not bookkept.
  hero.GameEnd(0, 2, 2, {500, 1, 1, 3, {}});
  EXPECT_EQ(u.GuanKaDicts.find(2), nullptr);
  // Level 2 was opened by the win on level 1 and stays at 1; the -1 stands for a missing entry and
  // avoids reading through null.
  EXPECT_EQ(u.mapLuckDict.find(2) ? *u.mapLuckDict.find(2) : -1, 1);
}

TEST(NetLiving, LossesCountOnlyOnTheLevelInPlayThatIsNotPassed) {
  ProfileWorld world;
  world.boot();
  NetLiving& hero = world.hero();
  hero.GameEnd(0, 1, 1, {150, 31, 4, 2, {}});
  world.clearAnalytics();
  hero.GameStart(2);
  // Level 2 is in play and not yet passed, so this loss counts.
  hero.GameEnd(1, 1, 2);
  EXPECT_EQ(hero.userData.deadcount, 1);
  hero.GameStart(1);
  hero.GameEnd(1, 1, 1);  // already passed
  hero.GameEnd(1, 1, 2);  // not the level in play
  // Neither later loss adds to the count: level 1 was in play but passed, and level 2 was not in
  // play any more. The three `dead` events are sent all the same, since reporting does not depend
  // on counting.
  EXPECT_EQ(hero.userData.deadcount, 1);
  EXPECT_EQ(world.events("dead").size(), 3u);
  EXPECT_EQ(world.events("dead").at(0).dump(), R"({"idx":2,"type":1})");
  EXPECT_EQ(world.analytics("user").at(0)["data"].dump(), R"({"deadcount":1})");
  hero.InGameing(false);
  EXPECT_FALSE(hero.InGameing());
}

TEST(NetLiving, DiamondsAreNeverSpentBeyondTheBalance) {
  ProfileWorld world;
  world.boot();
  NetLiving& hero = world.hero();
  world.clearAnalytics();
  // One more than the balance of 100 and a negative amount are both refused with 0. Accepting the
  // negative one would turn spending into a gain.
  EXPECT_EQ(hero.subDiamond(101, "store_buy"), 0);
  EXPECT_EQ(hero.subDiamond(-1, "store_buy"), 0);
  EXPECT_FALSE(hero.canSubDiamond(101));
  EXPECT_TRUE(hero.canSubDiamond(100));
  EXPECT_EQ(hero.subDiamond(100, "buttle_buy"), 1);
  EXPECT_EQ(hero.userData.diamond, 0);
  // A negative gain returns 1 like any other but leaves the balance alone and, as the first
  // AddDiamond event below shows, sends nothing.
  EXPECT_EQ(hero.addDiamond(-5, "lookvideo"), 1);
  EXPECT_EQ(hero.userData.diamond, 0);
  hero.addDiamond(20, "lookvideo");
  // 20 plus the largest int would overflow; the balance is held at the maximum.
  hero.addDiamond(2147483647, "lookvideo");
  EXPECT_EQ(hero.userData.diamond, 2147483647);
  // A negative balance (a hand-edited save) gains normally.
  for (const int balance : {-5, -2147483647 - 1}) {
    hero.userData.diamond = balance;
    hero.addDiamond(10, "lookvideo");
    EXPECT_EQ(hero.userData.diamond, balance + 10);
  }
  // The two refused attempts leave no event; the one listed is the purchase that emptied the
  // balance.
  EXPECT_EQ(world.events("SubDiamond").size(), 1u);
  EXPECT_EQ(world.events("SubDiamond")[0].dump(),
            R"({"num":100,"sReason":"buttle_buy","nLevel":0,"nDiamond":0})");
  EXPECT_EQ(world.events("AddDiamond")[0].dump(),
            R"({"num":20,"sReason":"lookvideo","nLevel":0,"nDiamond":20})");
  EXPECT_EQ(world.analytics("user").at(0)["data"].dump(), R"({"diamond":0})");
}

TEST(NetLiving, BuyingUsingAndTryingSkins) {
  ProfileWorld world;
  world.boot();
  NetLiving& hero = world.hero();
  UserData& u = hero.userData;
  world.clearAnalytics();
  EXPECT_EQ(hero.GetButtle(18, "buy"), 0);  // owned: no event
  EXPECT_EQ(hero.GetButtle(1, "buy"), 1);
  // Getting a skin does not put it on; that takes this second call, which also switches the trail
  // id that belongs to the skin.
  hero.UseButtle(1, "buy");
  EXPECT_EQ(u.nowButtleId, 1);
  EXPECT_EQ(u.nowTuoWeiId, 2);
  hero.UseButtle(2, "change");  // not owned
  hero.UseButtle(1, "change");  // already in use
  EXPECT_EQ(world.events("buttleuse").size(), 1u);

  hero.TryButtle(2, "video");
  hero.TryButtle(19, "video");  // a second trial keeps the first one's saved skin
  EXPECT_EQ(u.nowButtleId, 19);
  // The skin to go back to is still 1. Had the second trial saved the current skin, the player
  // would return to 2, which was only on trial and is not owned.
  EXPECT_EQ(u.nOldUseButtleId, 1);
  hero.TryButtle(5, "video");  // not offered
  EXPECT_EQ(u.nowButtleId, 19);
  // Ends the trial: the saved skin and its trail come back, and both trial fields return to -1.
  hero.CheckTryButtle();
  EXPECT_EQ(u.nowButtleId, 1);
  EXPECT_EQ(u.nowTuoWeiId, 2);
  EXPECT_EQ(u.nNowTryButtleId, -1);
  EXPECT_EQ(u.nOldUseButtleId, -1);
  // The bought skin is appended, while the tried skin 2 never enters the list.
  EXPECT_EQ(u.szLuckButtleList, (std::vector<int>{0, 18, 19, 20, 1}));
  EXPECT_EQ(world.events("buttleget").size(), 1u);
  EXPECT_EQ(world.events("buttletry").size(), 2u);
  EXPECT_EQ(world.events("buttletry")[0].dump(), R"({"idx":2,"sReason":"video"})");
}

TEST(NetLiving, ALaterDayCountsTheDayAndGivesTheGiftAgain) {
  ProfileWorld world;
  world.boot();
  world.hero().GameEnd(0, 1, 1, {150, 31, 4, 2, {}});
  // The next boot reads the file, so the win has to be written before the clock moves on.
  world.root().saveData();

  world.setNow(ProfileWorld::day(0, 20));
  world.boot();  // the same day: no second gift
  EXPECT_EQ(*world.hero().userData.szSkillData.find(3), 1);

  world.setNow(ProfileWorld::day(1, 8));
  world.clearAnalytics();
  world.boot();
  const UserData& u = world.hero().userData;
  EXPECT_EQ(u.logindaylink, 2);
  EXPECT_EQ(u.logindaycount, 2);
  EXPECT_EQ(u.lastDay, 70);
  EXPECT_TRUE(world.hero().passDay);
  // One prop from each of the two days. The skins are owned by now, so the repeated gift adds no
  // `buttleget` event.
  EXPECT_EQ(*u.szSkillData.find(3), 2);
  EXPECT_EQ(u.nowButtleId, 18);
  EXPECT_TRUE(world.events("buttleget").empty());
  EXPECT_TRUE(world.events("NewPlayer").empty());
  // The token follows the days since the first start, not the count of login days, which is
  // already 2 here.
  EXPECT_EQ(world.tokens(), std::vector<std::string>{"bvday1"});

  // Three days after the first start; two days without a start break the run of days.
  world.hero().userData.nDayVideoItemTime = DateTime();
  world.root().saveData();
  world.setNow(ProfileWorld::day(3));
  world.clearAnalytics();
  world.boot();
  // The last start was on day 1, so day 2 is missing and the run drops to 0. The total of login
  // days still rises from 2 to 3.
  EXPECT_EQ(world.hero().userData.logindaylink, 0);
  EXPECT_EQ(world.hero().userData.logindaycount, 3);
  EXPECT_EQ(world.tokens(), std::vector<std::string>{"bvday3"});
}

TEST(NetLiving, DaysAreCountedAcrossTheYearsEnd) {
  using Kind = DateTime::Kind;
  // The stored day is a day of the year, so it falls back to 1 at New Year and the length of the
  // old year decides whether two days adjoin. Day 365 of 2026 and day 366 of 2024 are both
  // followed by day 1; day 364 of 2026 leaves a gap, which gives a run of 0.
  struct Case {
    DateTime first, next;
    int link;
  } cases[] = {
      {DateTime::fromParts(2026, 12, 31, 22, 0, 0, Kind::Local),
       DateTime::fromParts(2027, 1, 1, 9, 0, 0, Kind::Local), 2},
      {DateTime::fromParts(2024, 12, 31, 22, 0, 0, Kind::Local),  // day 366 of a leap year
       DateTime::fromParts(2025, 1, 1, 9, 0, 0, Kind::Local), 2},
      {DateTime::fromParts(2026, 12, 30, 22, 0, 0, Kind::Local),
       DateTime::fromParts(2027, 1, 1, 9, 0, 0, Kind::Local), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first.toIsoText());
    ProfileWorld world;
    world.setNow(c.first);
    world.boot();
    world.root().saveData();
    world.setNow(c.next);
    world.boot();
    const UserData& u = world.hero().userData;
    EXPECT_TRUE(world.hero().passDay);
    EXPECT_EQ(u.lastDay, 1);
    EXPECT_EQ(u.logindaylink, c.link);
    // The total counts days with a start, so it is 2 even in the case where the run was broken.
    EXPECT_EQ(u.logindaycount, 2);
  }
}

TEST(NetLiving, TheSavedSoundSettingTurnsAllSoundOnOrOff) {
  ProfileWorld world;
  // Set before the boot, which creates the sound manager the test looks at.
  world.withSoundManager = true;
  world.boot();
  ASSERT_NE(CSoundManager::Instance, nullptr);
  EXPECT_EQ(CSoundManager::Instance->mainVol, 1);
  world.hero().userData.setupSound = 0;
  world.root().saveData();
  // The setting is changed in the record alone, so the volume can only follow when the record is
  // loaded again. The instance is looked up anew afterwards, because the restart may have replaced
  // it.
  world.boot();
  EXPECT_EQ(CSoundManager::Instance->mainVol, 0);
}
