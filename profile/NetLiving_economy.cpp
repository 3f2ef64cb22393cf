// The player object: diamonds and props.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "boot/gameRoot.h"
#include "gameplay/AddItemEffectCon.h"
#include "lobby/UIStore.h"
#include "lobby/mainUI.h"
#include "profile/NetLiving.h"
#include "services/CAnalytics.h"

namespace {
constexpr const char* kPassReward = "pass_reward";
}

int NetLiving::addDiamond(int add, const std::string& reason, int nEffect) {
  if (add < 0) return 1;
  // A balance at the top of the range stays there rather than wrapping negative. The room is
  // counted in 64 bits: for a negative balance it is larger than any int.
  const int64_t room = int64_t{std::numeric_limits<int>::max()} - userData.diamond;
  // With a balance of 2,147,483,000 the room is 647, so adding 1,000 adds only 647. The cast is
  // reached only when room is below add, so it fits an int.
  userData.diamond += add > room ? static_cast<int>(room) : add;
  if (CAnalytics* a = analytic()) {
    a->WriteSingleAttrib("diamond", userData.diamond);
    a->analyticAddDiamond(add, reason, userData.lv, userData.diamond);
  }
  if (nEffect == 0) ShowSingleGain({"UI/image/store/zsd", "+" + std::to_string(add), {192, 144}});
  refreshDiamondCounters();
  return 1;
}

// Refusing negative amounts keeps a subtraction from raising the balance. The exact balance may be
// spent, leaving 0.
bool NetLiving::canSubDiamond(int sub) const {
  return sub >= 0 && userData.diamond >= sub;
}

// Returns 0 and leaves everything as it was when the amount is refused, so callers can hand over
// the goods only on 1.
int NetLiving::subDiamond(int sub, const std::string& reason) {
  if (!canSubDiamond(sub)) return 0;
  userData.diamond -= sub;
  if (CAnalytics* a = analytic()) {
    a->WriteSingleAttrib("diamond", userData.diamond);
    a->analyticSubDiamond(sub, reason, userData.lv, userData.diamond);
  }
  refreshDiamondCounters();
  return 1;
}

// The shop is updated only while it is shown, the lobby whenever it exists.
void NetLiving::refreshDiamondCounters() {
  if (UIStore::inst && UIStore::inst->isShown()) UIStore::inst->UpdateDiamondNum();
  if (mainUI::inst) mainUI::inst->UpdateDiamondNum();
}

void NetLiving::CheckLookVideoDay(int perDay) {
  const DateTime now = DateTime::Now();
  if (userData.nLastUserTime.sameDate(now)) return;
  // The date is stored along with the refill, so further checks on the same day leave the
  // remaining videos alone.
  userData.nLastUserTime = now;
  userData.nLookVideo = perDay;
}

void NetLiving::OnFreeVideoWatched(int diamonds) {
  userData.nLookVideo = std::max(0, userData.nLookVideo - 1);
  // An effect value of 0 makes addDiamond show the gain popup.
  addDiamond(diamonds, "lookvideo", 0);
  // The lobby stays built behind a level or the shop; its red dot must not promise a used video.
  if (mainUI::inst) mainUI::inst->OnCheckStoreHongDian();
}

void NetLiving::getitem(int nBuyId, int nNum, const std::string& from, int nMsgType) {
  // A reference into the record, so the addition is stored at once and the report below sends the
  // new total.
  int& count = userData.szSkillData[nBuyId];
  count += nNum;
  if (nMsgType == 0)
    if (std::optional<AddItemRow> row = PropGainRow(nBuyId, nNum)) ShowSingleGain(*row);
  if (CAnalytics* a = analytic()) {
    a->analyticGetItem(nBuyId, nNum, from);
    a->WriteSingleAttrib("skill_" + std::to_string(nBuyId), count);
  }
}

// Gives two of the prop tied to this level, without a popup. OnUnLuckMapData calls it on a level's
// first pass only, which keeps replays from earning more.
void NetLiving::OnDefineSkillNum(int nLv) {
  if (!gameRoot::inst) return;
  const int* prop = gameRoot::inst->skillUnLuckData.find(nLv);
  // A level missing from the table and a level listed with prop 0 both give nothing.
  if (!prop || *prop == 0) return;
  const int id = *prop;
  userData.szSkillData[id] += 2;
  if (CAnalytics* a = analytic()) a->analyticGetItem(id, 2, kPassReward);
}

// Hands out props whose level is already passed but which the record lacks. It stops early once
// more than four kinds are present.
void NetLiving::LoadOverCheckSkill() {
  if (!gameRoot::inst || userData.szSkillData.size() > 4) return;
  // The test is for an entry, not a count, so a prop used down to 0 is not refilled. A prop with
  // nLockLv 0 is skipped.
  for (const auto& [id, prop] : gameRoot::inst->dapjuXmlDict) {
    if (prop.nLockLv == 0 || CheckLevelPass(prop.nLockLv) != 1 || userData.szSkillData.contains(id))
      continue;
    userData.szSkillData[id] = 2;
    if (CAnalytics* a = analytic()) a->analyticGetItem(id, 2, kPassReward);
  }
}
