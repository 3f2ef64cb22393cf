/*
 * Checks what CAnalytics writes through DesktopSdk by reading the analytics file back, one JSON
 * record to a line. One test sends a call per table row and compares the records by position; the
 * other checks user properties and the day tokens under a set clock. Both count the lines of the
 * whole file, so each needs it to start without records.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "profile/NetLiving.h"
#include "services/CAnalytics.h"
#include "services/DesktopSdk.h"
#include "tests/support/TestEngine.h"
#include "util/Fun.h"

namespace {
// Parsed as ordered_json, which keeps members in the order of the file. Plain json sorts them by
// name, and the comparisons of dumped text would then miss a wrong order.
std::vector<nlohmann::ordered_json> lines() {
  std::vector<nlohmann::ordered_json> out;
  std::ifstream in(DesktopSdk::analyticsPath());
  for (std::string line; std::getline(in, line);)
    out.push_back(nlohmann::ordered_json::parse(line));
  return out;
}
}  // namespace

TEST(CAnalytics, EveryEventWritesItsRecordWithMembersInOrder) {
  TestEngine t;
  NativeSdk::install(std::make_unique<DesktopSdk>());
  auto* a = GameObject::Create("root", nullptr)->AddComponent<CAnalytics>();
  // Filled out of order and without a 2, so the levelwin record shows that the skills are written
  // by number and that a missing one counts as 0.
  OrderedDict<int, int> stock;
  stock.set(3, 4);
  stock.set(1, 2);
  struct Case {
    std::function<void()> send;
    const char* name;
    // The exact text that dump() gives: compact, with no spaces between members.
    const char* record;
  } cases[] = {
      {[&] { a->rewardOpen(3, 4, 1, -1); }, "ShowVideoAds",
       R"({"idx":3,"reason":4,"type":1,"nSkillId":-1})"},
      {[&] { a->rewardClose(3, 8, 2, 18); }, "VideoAdsOver",
       R"({"idx":3,"reason":8,"type":2,"nSkillId":18})"},
      {[&] { a->analyticClickLobby(7, 1); }, "returnlobby", R"({"reason":1,"idx":7})"},
      {[&] { a->analyticBeginGame(7, 3); }, "begingame", R"({"reason":3,"idx":7})"},
      {[&] { a->analyticDead(7, 2); }, "dead", R"({"idx":7,"type":2})"},
      {[&] { a->analyticLevel(7, 65, 900, 58, 2, stock, 12, 3); }, "levelwin",
       R"({"idx":7,"longtime":65,"score":900,"fps":58,"starttype":2,"nSkill_1":2,"nSkill_2":0,"nSkill_3":4,"nFireNum":12,"nStarNum":3})"},
      {[&] { a->analyticGetButtle(14, "buy"); }, "buttleget", R"({"idx":14,"sReason":"buy"})"},
      {[&] { a->analyticUseButtle(14, "change"); }, "buttleuse",
       R"({"idx":14,"sReason":"change"})"},
      {[&] { a->analyticTryButtle(15, "video"); }, "buttletry", R"({"idx":15,"sReason":"video"})"},
      {[&] { a->analyticOpenButtleLook(2, "lobby"); }, "buttlelook",
       R"({"idx":2,"sReason":"lobby"})"},
      {[&] { a->analyticGetItem(4, 2, "store"); }, "itemget",
       R"({"idx":4,"num":2,"sReason":"store"})"},
      {[&] { a->analyticUseItem(1, 5); }, "itemuse", R"({"idx":1,"num":5,"sReason":"use"})"},
      {[&] { a->analyticAddDiamond(20, "lookvideo", 4, 120); }, "AddDiamond",
       R"({"num":20,"sReason":"lookvideo","nLevel":4,"nDiamond":120})"},
      {[&] { a->analyticSubDiamond(30, "store_buy", 4, 90); }, "SubDiamond",
       R"({"num":30,"sReason":"store_buy","nLevel":4,"nDiamond":90})"},
      {[&] { a->analyticAdsAddStarAction(4, 6, 1); }, "adsaddstar",
       R"({"nLevel":4,"nGuanKa":6,"nType":1})"},
      {[&] { a->analyticToDayStarRewardAction(4, 2, 50, 2); }, "starreward",
       R"({"nLevel":4,"nStarRewardID":2,"nGetRewardNum":50,"nGetBeiShu":2})"},
      {[&] { a->analyticOpenDayRewardAction(4, 2, 5, 1); }, "OpenStarWin",
       R"({"nLevel":4,"nStarRewardID":2,"nNowStarNum":5,"nOpenType":1})"},
      {[&] { a->isNewPlayer(0); }, "NewPlayer", R"({"isNew":1})"},
  };
  for (const Case& c : cases) c.send();
  const auto written = lines();
  // Fatal, because the loop below uses the position of a line as an index into cases; a surplus
  // line would read past its end.
  ASSERT_EQ(written.size(), std::size(cases));
  for (size_t i = 0; i < written.size(); ++i) {
    EXPECT_EQ(written[i]["kind"], "event");
    EXPECT_EQ(written[i]["name"], cases[i].name);
    EXPECT_EQ(written[i]["data"].dump(), cases[i].record);
  }
}

TEST(CAnalytics, UserPropertiesAndDaysSinceRegistration) {
  TestEngine t;
  NativeSdk::install(std::make_unique<DesktopSdk>());
  auto* a = GameObject::Create("root", nullptr)->AddComponent<CAnalytics>();
  a->WriteSingleAttrib("skill_3", 2);
  a->WriteSingleAttrib("logintime", "2026-03-10 10:00:00");
  NetLiving hero;
  hero.userData.regTime = DateTime::fromParts(2026, 3, 10, 23, 59, 0, DateTime::Kind::Local);
  for (int hours : {0, 1, 48, 72, 96}) {
    // Registration is at 23:59 on 10 March, so the clock reads 23:58 that day, 00:58 on the 11th,
    // then 23:58 on the 12th, 13th and 14th: days 0 to 4. The second is only 59 minutes after
    // registration yet counts as day 1, so calendar dates decide, not elapsed hours.
    const DateTime now = hero.userData.regTime.addSeconds(hours * 3600.0 - 60);
    Fun::SetClock([now] { return now.toTimePoint(); });
    a->SendUserDay(hero);
  }
  // Otherwise the last fixed time would stay set after this test.
  Fun::SetClock({});
  const auto written = lines();
  // Two properties and two tokens: days 0, 2 and 4 leave no record.
  ASSERT_EQ(written.size(), 4u);
  EXPECT_EQ(written[0]["data"].dump(), R"({"skill_3":2})");
  EXPECT_EQ(written[1]["data"].dump(), R"({"logintime":"2026-03-10 10:00:00"})");
  // A minute before midnight is the day of registration; a minute after it is day 1.
  EXPECT_EQ(written[2]["token"], CAnalytics::kDay1Token);
  EXPECT_EQ(written[3]["token"], CAnalytics::kDay3Token);
}
