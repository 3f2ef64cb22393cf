/*
 * Checks the JSON text of the player's record in both directions. A filled record and a fixed text
 * describe the same state: the first test writes the record, compares it with the text, then reads
 * the text and writes it again, so a value lost in reading shows up as a changed byte. The other
 * tests hand the reader partial and unusable texts; it returns an optional, which is empty when
 * the text is refused.
 */
#include <gtest/gtest.h>

#include "profile/UserData.h"
#include "tests/support/ScopedTimeZone.h"

namespace {
using Kind = DateTime::Kind;

UserData sampleRecord() {
  UserData u;
  // The last argument counts ticks of 100 ns: 1234500 of them are 0.12345 s, and the text drops
  // the trailing zeros.
  u.regTime = DateTime::fromParts(2026, 12, 20, 9, 30, 15, Kind::Local, 1234500);
  // Moving the time by an hour keeps its Local kind, so the text shows 08:30:15 still with the
  // +01:00 offset.
  u.regtimeUTC = u.regTime.addSeconds(-3600);
  // 20 December is day 354 of 2026: 334 days up to the end of November, plus 20.
  u.lastDay = 354;
  u.isNew = 0;
  u.accountId = "";
  u.diamond = 250;
  u.nowLv = 3;
  // Zero is what a missing key reads as, so -1 shows that the value really came from the text.
  u.nNowTryButtleId = -1;
  u.nOldUseButtleId = -1;
  // Keys go in unsorted, here 3 before 1, and the text must list them in that order; a map that
  // sorted its keys would fail the comparison.
  u.szSkillData[3] = 1;
  u.szSkillData[1] = 0;
  u.GuanKaDicts[1] = LevelData{1200, 47};
  u.mapLuckDict[1] = 2;
  u.mapLuckDict[3] = 0;
  u.mapLuckDict[2] = 1;
  u.trackName = "";
  u.szLuckButtleList = {0, 18};
  u.nDayVideoItemTime = DateTime::fromParts(2026, 12, 22, 0, 0, 0, Kind::Local);
  return u;
}

// Fields the sample leaves alone are written too: numbers as 0, lists as [], and unset dates as
// year 1 without an offset.
const char* kSampleJson =
    R"({"regTime":"2026-12-20T09:30:15.12345+01:00","regtimeUTC":"2026-12-20T08:30:15.12345+01:00",)"
    R"("lastDay":354,"loginTime":"0001-01-01T00:00:00","logoutTime":"0001-01-01T00:00:00",)"
    R"("onlineSec":0,"isNew":0,"accountId":"","ADRewardNum":0,"ADInterstitialNum":0,)"
    R"("logindaylink":0,"logindaycount":0,"deadcount":0,"diamond":250,"lv":0,"nowLv":3,)"
    R"("nowButtleId":0,"nowTuoWeiId":0,"setupSound":0,"setupVibrate":0,"setupQuality":0,)"
    R"("setupFog":0,"autoQualityed":0,"autoFoged":0,"fpsShow":0,"szSkillData":{"3":1,"1":0},)"
    R"("GuanKaDicts":{"1":{"score":1200,"usetime":47}},"mapLuckDict":{"1":2,"3":0,"2":1},)"
    R"("trackName":"","m_nUseItemSum":0,"nLookVideo":0,"nLastUserTime":"0001-01-01T00:00:00",)"
    R"("szDayVideoItem":[],"nDayVideoItemTime":"2026-12-22T00:00:00+01:00","m_nStarScore":0,)"
    R"("szStarReward":[],"m_nABTest":0,"nDayStarRewardTime":"0001-01-01T00:00:00",)"
    R"("m_nNowDayStarNum":0,"m_nNowRewardID":0,"szStarRewardData":[],"m_nStarRewardTypeOk":0,)"
    R"("m_nGetStarRewardType":0,"m_nFristAutoOpenStarWin":0,"m_nOpenButtleWinNum":0,)"
    R"("szLuckButtleList":[0,18],"nNowTryButtleId":-1,"nOldUseButtleId":-1,)"
    R"("dStartUpdateApkTime":"0001-01-01T00:00:00"})";
}  // namespace

TEST(UserDataJson, WritesTheTextFormAndReadsItBackByteForByte) {
  // Local times are written with their offset, so the zone is pinned; this rule gives +01:00 in
  // December whatever the machine's own zone is.
  ScopedTimeZone tz("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(sampleRecord().toJson(), kSampleJson);
  const auto back = UserData::fromJson(kSampleJson);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->toJson(), kSampleJson);
  std::vector<int> order;
  for (const auto& [id, state] : back->mapLuckDict) order.push_back(id);
  EXPECT_EQ(order, (std::vector<int>{1, 3, 2}));
}

TEST(UserDataJson, UnknownKeysAreDroppedAndMissingKeysReadAsZero) {
  const auto u = UserData::fromJson(R"({"diamond":7,"future":{"x":[1,2]},"mapLuckDict":{"5":1}})");
  ASSERT_TRUE(u);
  EXPECT_EQ(u->diamond, 7);
  EXPECT_EQ(u->nNowTryButtleId, 0);  // which counts as a trial in progress
  EXPECT_FALSE(u->accountId.has_value());
  EXPECT_TRUE(u->regTime.isMinValue());
  EXPECT_EQ(u->toJson().find("future"), std::string::npos);
  // A missing string stays apart from an empty one: it is written as null, while the sample's ""
  // stays "".
  EXPECT_NE(u->toJson().find(R"("accountId":null)"), std::string::npos);
  EXPECT_NE(u->toJson().find(R"("mapLuckDict":{"5":1})"), std::string::npos);
}

// One bad value refuses the whole record, even in a nested map or list. Besides wrong types this
// covers a text cut in half, a fraction for an integer, a map key that is no number, and
// 3000000000, which is above the 32-bit limit of 2147483647.
TEST(UserDataJson, TextThatIsNoRecordGivesNothing) {
  const std::string full = UserData().toJson();
  for (const std::string& text :
       {std::string(), std::string("null"), std::string("[]"), std::string("42"),
        full.substr(0, full.size() / 2), std::string(R"({"diamond":"many"})"),
        std::string(R"({"diamond":3000000000})"), std::string(R"({"diamond":1.5})"),
        std::string(R"({"regTime":"yesterday"})"), std::string(R"({"mapLuckDict":{"one":1}})"),
        std::string(R"({"szLuckButtleList":[1,"2"]})"), std::string(R"({"GuanKaDicts":{"1":5}})")})
    EXPECT_FALSE(UserData::fromJson(text)) << text;
}
