// The player object: the daily star reward and the daily gift.
#include <algorithm>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "engine/core/Debug.h"
#include "engine/platform/Random.h"
#include "gameplay/AddItemEffectCon.h"
#include "profile/NetLiving.h"
#include "services/CAnalytics.h"

namespace {
constexpr const char* kDayGift = "daygift";
constexpr int kDayGiftProp = 3;
constexpr int kDayGiftButtles[] = {18, 19, 20};
constexpr int kGiftButtleText = 8012;
constexpr int kGiftPropText = 8013;

bool isToday(const DateTime& date) {
  return date.sameDate(DateTime::Now());
}
}  // namespace

// Rolls the star record over on the first call of a calendar day; later calls that day return at
// once. The public star methods below call it before they touch a counter, so none of them works
// on yesterday's numbers.
void NetLiving::CheckStarReward() {
  UserData& u = userData;
  if (isToday(u.nDayStarRewardTime)) return;
  u.nDayStarRewardTime = DateTime::Now();
  u.m_nNowDayStarNum = 0;
  // The row is drawn once here and stored, so the random choice holds until the next day's reset.
  u.m_nNowRewardID = GetSrarReward();
  u.szStarRewardData.clear();
  u.m_nStarRewardTypeOk = 0;
  u.m_nGetStarRewardType = 0;
}

// The first two days after registration get fixed rows: 0 days gives row 1, 1 day gives row 2.
// Otherwise one row is drawn from row 2 and the rows whose unlock level is passed.
int NetLiving::GetSrarReward() {
  const int64_t days = DateTime::Now().daysSince(userData.regTime);
  if (days == 0) return 1;
  if (days == 1) return 2;
  // Starting with row 2 keeps the list from being empty, so the index below has something to pick
  // even when no level is passed or gameRoot is absent.
  std::vector<int> candidates{2};
  if (gameRoot::inst) {
    for (const auto& [id, row] : gameRoot::inst->mapStarRewardDict)
      if (row.unlocklvl != 0 && CheckLevelPass(row.unlocklvl) == 1) candidates.push_back(id);
  }
  return candidates[Random::Range(0, static_cast<int>(candidates.size()))];
}

// Returns null both without a gameRoot and when the stored id has no row, so callers must test the
// result.
const starRewardXML* NetLiving::todayStarRow() const {
  const starRewardXML* row =
      gameRoot::inst ? gameRoot::inst->mapStarRewardDict.find(userData.m_nNowRewardID) : nullptr;
  if (!row)
    Debug::LogError("[profile] StarReward.xml has no row " +
                    std::to_string(userData.m_nNowRewardID));
  return row;
}

// A tier's need is the first number of its list, and an empty list gives 0. Tiers other than 1 and
// 2 read the third list.
int NetLiving::tierNeed(const starRewardXML& row, int tier) {
  const std::vector<int32_t>& list = tier == 1   ? row.szReward_1
                                     : tier == 2 ? row.szReward_2
                                                 : row.szReward_3;
  return list.empty() ? 0 : list[0];
}

bool NetLiving::tierClaimed(int tier) const {
  const auto& claimed = userData.szStarRewardData;
  return std::find(claimed.begin(), claimed.end(), tier) != claimed.end();
}

void NetLiving::AddStarNum(int nAdd) {
  // The day check must come before the addition: stars added to an old day's count would be wiped
  // by the reset.
  CheckStarReward();
  userData.m_nNowDayStarNum += nAdd;
  const starRewardXML* row = todayStarRow();
  if (!row) return;
  const int top = tierNeed(*row, 3);
  // Caps the count at the third tier's need: with 28 stars and a need of 30, adding 5 stores 30.
  // Without a row the sum stays uncapped.
  if (userData.m_nNowDayStarNum >= top) userData.m_nNowDayStarNum = top;
}

int NetLiving::TodayStarTop() {
  CheckStarReward();
  const starRewardXML* row = todayStarRow();
  return row ? tierNeed(*row, 3) : 0;
}

// Gives the need of the lowest unclaimed tier, reached or not; 0 means that all three are claimed
// or there is no row.
int NetLiving::GetNextReward() {
  CheckStarReward();
  const starRewardXML* row = todayStarRow();
  for (int tier = 1; row && tier <= 3; ++tier)
    if (!tierClaimed(tier)) return tierNeed(*row, tier);
  return 0;
}

// Returns 1 when a reached tier is still unclaimed, else 0. It only reports this; the claimed list
// is not changed.
int NetLiving::CheckGetStarReward() {
  CheckStarReward();
  const starRewardXML* row = todayStarRow();
  for (int tier = 1; row && tier <= 3; ++tier) {
    if (tierClaimed(tier) || userData.m_nNowDayStarNum < tierNeed(*row, tier)) continue;
    // The last tier reported is remembered, so repeated calls that find the same tier write the
    // analytics attribute once.
    if (tier != userData.m_nStarRewardTypeOk) {
      userData.m_nStarRewardTypeOk = tier;
      if (CAnalytics* a = analytic()) a->WriteSingleAttrib("nStarRewardTypeOk", tier);
    }
    return 1;
  }
  return 0;
}

void NetLiving::CheckGetDayReward(int nType) {
  // Only type 1 is held to once a day. Other types skip this test but still set the stamp, which
  // uses up that day's type 1 gift.
  if (nType == 1 && isToday(userData.nDayVideoItemTime)) return;
  userData.nDayVideoItemTime = DateTime::Now();
  std::vector<AddItemRow> rows;
  for (int id : kDayGiftButtles) {
    if (GetButtle(id, kDayGift, 1) != 1) continue;
    const ButtleXML* buttle =
        gameRoot::inst ? gameRoot::inst->mapShowButtleDateDict.find(id) : nullptr;
    if (buttle) rows.push_back(ButtleGainRow(*buttle));
  }
  // Taken before UseButtle so that DayGiftMessage can tell whether the ball changed.
  const int oldButtle = userData.nowButtleId;
  if (!rows.empty()) UseButtle(kDayGiftButtles[0], kDayGift);
  getitem(kDayGiftProp, 1, kDayGift, 1);
  // Added after the empty test above; earlier, it would make that test pass even when no ball was
  // gained.
  rows.push_back({"UI/image/gameui/daoju3", "+1", {212, 160}});
  ShowGain(rows, DayGiftMessage(oldButtle));
}

// The gift may change the ball in play, and that ball has a power: the message says which, so
// the player knows why the next volley behaves differently.
std::string NetLiving::DayGiftMessage(int oldButtle) const {
  const ButtleXML* now =
      gameRoot::inst ? gameRoot::inst->mapButtleDateDict.find(userData.nowButtleId) : nullptr;
  if (now && userData.nowButtleId != oldButtle)
    return Language::GetLang(kGiftButtleText, Language::GetLang(now->nName),
                             Language::GetLang(now->nDesc));
  const daojuXML* prop = gameRoot::inst ? gameRoot::inst->dapjuXmlDict.find(kDayGiftProp) : nullptr;
  return Language::GetLang(kGiftPropText,
                           prop ? Language::GetLang(Language::TextId(prop->sName)) : "", 1);
}
