// The player object: ball skins owned, in use and on trial.
#include <algorithm>

#include "boot/gameRoot.h"
#include "gameplay/AddItemEffectCon.h"
#include "gameplay/GameContrl.h"
#include "lobby/UIButtleCon.h"
#include "lobby/UIButtleWinCon.h"
#include "profile/NetLiving.h"
#include "services/CAnalytics.h"

namespace {
// Null when the root does not exist or the table has no such skin; callers must check.
const ButtleXML* shownButtle(int id) {
  return gameRoot::inst ? gameRoot::inst->mapShowButtleDateDict.find(id) : nullptr;
}

// The skin in use changed: the list shows it and the skin window has done its job.
void refreshSkinWindows() {
  if (UIButtleCon* list = UIButtleCon::inst; list && list->isShown()) list->OnShowButtleTab();
  if (UIButtleWinCon* window = UIButtleWinCon::inst; window && window->isShown())
    window->onUIClose();
}
}  // namespace

// Runs its setup only on an empty list, so skin 0 is owned and in use from the start and existing
// choices are kept.
void NetLiving::InitButtle() {
  if (!userData.szLuckButtleList.empty()) return;
  userData.szLuckButtleList.push_back(0);
  userData.nowButtleId = 0;
  userData.nowTuoWeiId = 0;
}

bool NetLiving::ownsButtle(int id) const {
  const auto& owned = userData.szLuckButtleList;
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

// Returns 1 for a newly gained skin and 0 for a duplicate, which changes and reports nothing. An
// id without a table row is still added; only its popup is left out, as it is when nMsgType is not
// 0.
int NetLiving::GetButtle(int nBuyId, const std::string& from, int nMsgType) {
  if (ownsButtle(nBuyId)) return 0;
  userData.szLuckButtleList.push_back(nBuyId);
  if (const ButtleXML* buttle = shownButtle(nBuyId); buttle && nMsgType == 0)
    ShowSingleGain(ButtleGainRow(*buttle));
  if (CAnalytics* a = analytic()) a->analyticGetButtle(nBuyId, from);
  return 1;
}

// The two ids are set together, so nowTuoWeiId always comes from the same row as the skin set
// here.
void NetLiving::setCurrentButtle(const ButtleXML& buttle) {
  userData.nowButtleId = buttle.id;
  userData.nowTuoWeiId = buttle.nTuoWei;
}

void NetLiving::UseButtle(int nButtleId, const std::string& sReason) {
  const ButtleXML* buttle = shownButtle(nButtleId);
  // A skin must be owned, listed in the table and not already in use; otherwise nothing changes, a
  // running trial included.
  if (!ownsButtle(nButtleId) || !buttle || userData.nowButtleId == nButtleId) return;
  setCurrentButtle(*buttle);
  // A skin put in use replaces a trial, so the trial's end does not put the old one back.
  userData.nNowTryButtleId = -1;
  userData.nOldUseButtleId = -1;
  if (CAnalytics* a = analytic()) a->analyticUseButtle(nButtleId, sReason);
  refreshSkinWindows();
  if (GameContrl::inst) GameContrl::inst->GameChangeButtle();
}

// Needs no ownership, only a table row, and does not add the skin to the owned list.
void NetLiving::TryButtle(int nButtleId, const std::string& sOpenType) {
  const ButtleXML* buttle = shownButtle(nButtleId);
  if (!buttle) return;
  // -1 means no trial is running. Only the first trial stores the skin to return to: from skin 0,
  // trying 3 and then 5 still goes back to 0.
  if (userData.nNowTryButtleId == -1) {
    userData.nNowTryButtleId = userData.nowButtleId;
    userData.nOldUseButtleId = userData.nowButtleId;
  }
  setCurrentButtle(*buttle);
  refreshSkinWindows();
  if (GameContrl::inst) GameContrl::inst->GameChangeButtle();
  if (CAnalytics* a = analytic()) a->analyticTryButtle(nButtleId, sOpenType);
}

// Ends a trial by putting back the stored skin together with its nTuoWei, then resets both markers
// so that a second call does nothing.
void NetLiving::CheckTryButtle() {
  if (userData.nNowTryButtleId == -1) return;
  if (const ButtleXML* old = shownButtle(userData.nOldUseButtleId)) setCurrentButtle(*old);
  userData.nNowTryButtleId = -1;
  userData.nOldUseButtleId = -1;
  refreshSkinWindows();
}
