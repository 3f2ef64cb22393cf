// Rewarded videos asked for inside a level, what each grants, and the free-diamonds video of
// the result window.
#include <algorithm>

#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "hud/OneSkillCon.h"
#include "hud/gameBodyUI.h"
#include "lobby/UIClick.h"
#include "lobby/UIWindow.h"
#include "profile/NetLiving.h"
#include "services/AdsManager.h"
#include "services/AnddroidParm.h"
#include "services/CNorvik.h"

namespace {
int remote(int AnddroidParm::*field) {
  return AnddroidParm::inst ? AnddroidParm::inst->*field : 0;
}
bool videoReady() {
  return Plumet::AdsManager::instance && Plumet::AdsManager::instance->IsAvailableRewardVideo();
}
}  // namespace

// The service reports type, param and code, while OnLookVideoBack takes the code first, so the
// lambda reorders them. The three-argument overload grants the rewards inside a level, the
// one-argument overload handles the free-diamonds video.
void gameBodyUI::Start() {
  CNorvik* ads = CNorvik::inst;
  if (!ads) return;
  ads->setReceiver(CNorvik::Receiver::Hud,
                   [this](int type, int param, int code) { OnLookVideoBack(code, type, param); });
  // The free-diamonds outcome is the overlay's while a level shows.
  ads->setReceiver(
      CNorvik::Receiver::HudOutcomeOnly, [this](int, int, int code) { OnLookVideoBack(code); },
      [this] { return gameObject()->activeInHierarchy(); });
}

// Players below the remote start level get the reward without a video, through the same handler
// with code 1. With no ad service the handler is called with 0, so the request is still answered.
void gameBodyUI::OnLookVideo(int nAdsType, int nAdsParam) {
  if (hero && hero->userData.nowLv < remote(&AnddroidParm::adsRewardLevelDefault)) {
    OnLookVideoBack(1, nAdsType, nAdsParam);
    return;
  }
  if (CNorvik::inst)
    CNorvik::inst->OnShowRewardVideo(nAdsType, nAdsParam);
  else
    OnLookVideoBack(0, nAdsType, nAdsParam);
}

void gameBodyUI::OnLookVideoBack(int ad, int nAdsType, int nAdsParam) {
  GameContrl* game = GameContrl::inst;
  switch (nAdsType) {
    case 1: {
      auto found = szAllSkillCon.find(nAdsParam);
      OneSkillCon* skill = found == szAllSkillCon.end() ? nullptr : found->second.get();
      if (ad == 1 && hero) {
        std::vector<int>& used = hero->userData.szDayVideoItem;
        // An item is listed once, however many videos are watched for it.
        if (std::find(used.begin(), used.end(), nAdsParam) == used.end()) used.push_back(nAdsParam);
        if (skill) skill->OnUseSkill(-1);
      } else if (skill) {
        skill->UpdateButStat(true);
      }
      break;
    }
    case 2:
      if (ad != -1 && game) {
        OnCloseResultUI();
        game->AdsReviveGame();
      }
      // Unlocked for every outcome, since OnAdsReviveEvent locked the button before asking.
      UIClick::SetInteractable(oAdsBut.get(), true);
      break;
    case 6:
      if (ad == 1 && game) {
        game->OnCallBackLastGame();
      } else {
        // Any outcome but 1 leaves the current level in place: the button is given back and play
        // runs on.
        SetCallBackButStat(true);
        if (game) game->nStartGame = 1;
      }
      break;
    case 7:
      if (ad == 1) AdsAddStarEffect();
      break;
    default:
      break;
  }
}

// The count is read after CheckLookVideoDay has run, and it decides the rest: at 0 or less the
// button and its labels are hidden, otherwise the number is shown and CheckRewardVideoStat sets
// the button.
void gameBodyUI::OnCheckLookVideoNum() {
  if (!hero) return;
  hero->CheckLookVideoDay(remote(&AnddroidParm::myFreeVideoRewardNum));
  const UserData& record = hero->userData;
  if (record.nLookVideo <= 0) {
    if (oFreeHd) oFreeHd->SetActive(false);
    UIClick::SetInteractable(bFreeVideoBut.get(), false);
    if (tZbzTxt) tZbzTxt->SetActive(false);
    if (bFreeVideoBut) bFreeVideoBut->SetActive(false);
    return;
  }
  if (oFreeHd) oFreeHd->SetActive(true);
  if (tFreeNum) tFreeNum->text = std::to_string(record.nLookVideo);
  CheckRewardVideoStat();
}

// With views left but no video ready, the button is locked and tZbzTxt stands in for the reward
// number. The early return keeps a button without views from being unlocked.
void gameBodyUI::CheckRewardVideoStat() {
  if (!hero || hero->userData.nLookVideo <= 0) return;
  RewardVideo = videoReady();
  if (tZbzTxt) tZbzTxt->SetActive(!RewardVideo);
  if (tFreeRewardNum) tFreeRewardNum->gameObject()->SetActive(RewardVideo);
  UIClick::SetInteractable(bFreeVideoBut.get(), RewardVideo);
}

void gameBodyUI::ShowAds() {
  OnCheckLookVideoNum();
  if (bFreeVideoBut) bFreeVideoBut->SetActive(hero && hero->userData.nLookVideo > 0);
}

void gameBodyUI::OnFreeVideoEvent() {
  OnCheckLookVideoNum();
  if (!hero || hero->userData.nLookVideo <= 0) return;
  if (CNorvik::inst) CNorvik::inst->OnShowRewardVideo(4, 0);
  UIClick::SetInteractable(bFreeVideoBut.get(), false);
}

void gameBodyUI::OnLookVideoBack(int ad) {
  // Lifts the lock set by OnFreeVideoEvent. OnCheckLookVideoNum comes last so that it can lock the
  // button again when no view is left or no video is ready.
  UIClick::SetInteractable(bFreeVideoBut.get(), true);
  if (ad == 1 && hero) {
    hero->OnFreeVideoWatched(remote(&AnddroidParm::lvupRewardNumDefault));
    if (tFreeNum) tFreeNum->text = std::to_string(hero->userData.nLookVideo);
  }
  OnCheckLookVideoNum();
}
