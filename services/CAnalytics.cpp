/*
 * Turns game events into records and sends them as named JSON texts. Each event method fills a
 * record and passes it to WriteAnalytic, which serialises it for Plumet::Analytics; the
 * WriteSingleAttrib pair goes round the records and sets a user property instead. Nothing is
 * stored or queued here. The event names and record fields are what the receiving side sees, so
 * renaming one changes the reported data.
 */
#include "services/CAnalytics.h"

#include "services/Analytics.h"

namespace {
// Works for any record type with these four fields, so the opening and closing events are filled
// alike and differ only in type and event name.
template <class Record>
Record rewardRecord(int idx, int reason, int type, int nSkillId) {
  Record r;
  r.idx = idx;
  r.reason = reason;
  r.type = type;
  r.nSkillId = nSkillId;
  return r;
}

analyticButtle buttleRecord(int idx, const std::string& sReason) {
  analyticButtle r;
  r.idx = idx;
  r.sReason = sReason;
  return r;
}

analyticDiamond diamondRecord(int num, const std::string& sReason, int lv, int nDiamond) {
  analyticDiamond r;
  r.num = num;
  r.sReason = sReason;
  r.nLevel = lv;
  r.nDiamond = nDiamond;
  return r;
}

// An id that is not in stock counts as 0 and is not inserted by the lookup.
int stockOf(const OrderedDict<int, int>& stock, int id) {
  const int* count = stock.find(id);
  return count ? *count : 0;
}
}  // namespace

// The record is turned into text before the call returns, so callers can pass temporaries and
// locals. If that text or the event name is empty, SetThinkTrackEvent drops the event.
void CAnalytics::WriteAnalytic(const std::string& eventName, const analyticBase& record) {
  Plumet::Analytics::SetThinkTrackEvent(eventName, record.toText());
}

void CAnalytics::rewardOpen(int idx, int reason, int type, int nSkillId) {
  WriteAnalytic("ShowVideoAds", rewardRecord<analyticRewardOpen>(idx, reason, type, nSkillId));
}

void CAnalytics::rewardClose(int idx, int reason, int type, int nSkillId) {
  WriteAnalytic("VideoAdsOver", rewardRecord<analyticRewardClose>(idx, reason, type, nSkillId));
}

// The record type has the same name as this method, which hides it in here, so the leading :: is
// needed to reach the type. The same holds for analyticBeginGame, analyticDead and analyticLevel.
void CAnalytics::analyticClickLobby(int idx, int reason) {
  ::analyticClickLobby r;
  r.reason = reason;
  r.idx = idx;
  WriteAnalytic("returnlobby", r);
}

void CAnalytics::analyticBeginGame(int idx, int reason) {
  ::analyticBeginGame r;
  r.reason = reason;
  r.idx = idx;
  WriteAnalytic("begingame", r);
}

void CAnalytics::analyticDead(int idx, int type) {
  ::analyticDead r;
  r.idx = idx;
  r.type = type;
  WriteAnalytic("dead", r);
}

void CAnalytics::analyticLevel(int idx, int longtime, int score, int fps, int starttype,
                               const OrderedDict<int, int>& szSkillData, int nFireNum,
                               int nStarNum) {
  ::analyticLevel r;
  r.idx = idx;
  r.longtime = longtime;
  r.score = score;
  r.fps = fps;
  r.starttype = starttype;
  // Only ids 1 to 3 are reported. A stock of {1: 4, 3: 2} gives nSkill_1 = 4, nSkill_2 = 0 and
  // nSkill_3 = 2; other ids are left out.
  r.nSkill_1 = stockOf(szSkillData, 1);
  r.nSkill_2 = stockOf(szSkillData, 2);
  r.nSkill_3 = stockOf(szSkillData, 3);
  r.nFireNum = nFireNum;
  r.nStarNum = nStarNum;
  WriteAnalytic("levelwin", r);
}

// The four buttle events share one record shape, so the event name alone tells them apart.
void CAnalytics::analyticGetButtle(int idx, const std::string& sReason) {
  WriteAnalytic("buttleget", buttleRecord(idx, sReason));
}
void CAnalytics::analyticUseButtle(int idx, const std::string& sReason) {
  WriteAnalytic("buttleuse", buttleRecord(idx, sReason));
}
void CAnalytics::analyticTryButtle(int idx, const std::string& sReason) {
  WriteAnalytic("buttletry", buttleRecord(idx, sReason));
}
void CAnalytics::analyticOpenButtleLook(int idx, const std::string& sReason) {
  WriteAnalytic("buttlelook", buttleRecord(idx, sReason));
}

void CAnalytics::analyticGetItem(int idx, int num, const std::string& sReason) {
  analyticItem r;
  r.idx = idx;
  r.num = num;
  r.sReason = sReason;
  WriteAnalytic("itemget", r);
}

void CAnalytics::analyticUseItem(int idx, int num) {
  analyticItem r;
  r.idx = idx;
  r.num = num;
  // The reason is fixed here, while analyticGetItem takes it from the caller.
  r.sReason = "use";
  WriteAnalytic("itemuse", r);
}

// `num` is the amount passed for this change and `nDiamond` goes out as a separate field. Both are
// sent as given, and the event name, not a sign, tells adding from spending.
void CAnalytics::analyticAddDiamond(int num, const std::string& sReason, int lv, int nDiamond) {
  WriteAnalytic("AddDiamond", diamondRecord(num, sReason, lv, nDiamond));
}
void CAnalytics::analyticSubDiamond(int num, const std::string& sReason, int lv, int nDiamond) {
  WriteAnalytic("SubDiamond", diamondRecord(num, sReason, lv, nDiamond));
}

void CAnalytics::analyticAdsAddStarAction(int lv, int nNowGuanKa, int nType) {
  analyticAdsAddStar r;
  r.nLevel = lv;
  r.nGuanKa = nNowGuanKa;
  r.nType = nType;
  WriteAnalytic("adsaddstar", r);
}

void CAnalytics::analyticToDayStarRewardAction(int lv, int nStarRewardId, int nGetRewardNum,
                                               int nGetBeiShu) {
  analyticStarReward r;
  r.nLevel = lv;
  r.nStarRewardID = nStarRewardId;
  r.nGetRewardNum = nGetRewardNum;
  r.nGetBeiShu = nGetBeiShu;
  WriteAnalytic("starreward", r);
}

void CAnalytics::analyticOpenDayRewardAction(int lv, int nStarRewardID, int nNowStarNum,
                                             int nType) {
  analyticOpenStarWin r;
  r.nLevel = lv;
  r.nStarRewardID = nStarRewardID;
  r.nNowStarNum = nNowStarNum;
  r.nOpenType = nType;
  WriteAnalytic("OpenStarWin", r);
}

// The argument is ignored: isNew goes out as 1 whatever is passed, so call this only for a new
// player.
void CAnalytics::isNewPlayer(int) {
  analyticNewPlayer r;
  r.isNew = 1;
  WriteAnalytic("NewPlayer", r);
}

// Sends an object with a single key: "level" and 5 become {"level":5}.
void CAnalytics::WriteSingleAttrib(const std::string& key, int value) {
  nlohmann::ordered_json j;
  j[key] = value;
  Plumet::Analytics::SetThinkUser(j.dump());
}

void CAnalytics::WriteSingleAttrib(const std::string& key, const std::string& value) {
  nlohmann::ordered_json j;
  j[key] = value;
  // The first three arguments are the defaults: compact output with non-ASCII characters kept. The
  // last one replaces invalid UTF-8 in the value, where the default handler would throw.
  Plumet::Analytics::SetThinkUser(
      j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}
