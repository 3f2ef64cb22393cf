// The player object: a level's end, and the states of the level map.
#include <algorithm>

#include "audio/CPlayerSound.h"
#include "boot/gameRoot.h"
#include "gameplay/GameContrl.h"
#include "hud/gameBodyUI.h"
#include "profile/NetLiving.h"
#include "services/CAnalytics.h"

namespace {
const mainMapXML* chapter(int id) {
  return gameRoot::inst ? gameRoot::inst->AllMainMapLuckDict.find(id) : nullptr;
}

// The chest's reward as the result shows it: the prop's picture, its count and the picture's
// size; nothing when the chest gave nothing (the list holds only its kind).
std::vector<std::string> rewardShown(const std::vector<int>& szReward) {
  const daojuXML* prop = szReward.size() >= 3 && gameRoot::inst
                             ? gameRoot::inst->dapjuXmlDict.find(szReward[1])
                             : nullptr;
  if (!prop) return {};
  return {"UI/image/gameui/" + prop->sIcon, "x" + std::to_string(szReward[2]), "160,160"};
}

int starsFor(int nLevel, int score) {
  const mapBaseXML* base = gameRoot::inst ? gameRoot::inst->mapBaseXMLDict.find(nLevel) : nullptr;
  return base ? base->StarsForScore(score) : mapBaseXML{}.StarsForScore(score);
}
}  // namespace

void NetLiving::GameEnd(int nStat, int nGameModel, int nLevel, const GameEndData& szData) {
  if (!levelEnd) levelEnd = nStat;
  if (nGameModel != 1) return;
  if (nStat == 1) OnGameLost(nLevel, szData);
  if (nStat == 0) OnGameWin(nLevel, szData);
}

void NetLiving::OnGameLost(int nLevel, const GameEndData& szData) {
  if (nLevel == userData.lv && CheckLevelPass(nLevel) != 1) {
    userData.deadcount += 1;
    if (CAnalytics* a = analytic()) a->WriteSingleAttrib("deadcount", userData.deadcount);
  }
  if (CAnalytics* a = analytic()) a->analyticDead(nLevel, 1);
  if (playerSound) playerSound->playSound("dead", -1, 0);
  // A rainbow level's end carries its one item; a loss at the death line offers the revive.
  std::vector<std::string> data;
  if (szData.score != 0) data.push_back(std::to_string(szData.score));
  if (gameBodyUI* hud = gameBodyUI::inst) hud->OnPlayResultUI(1, data);
}

void NetLiving::OnGameWin(int nLevel, const GameEndData& szData) {
  OnUnLuckMapData(nLevel);
  LevelData& result = userData.GuanKaDicts[nLevel];
  const int old = result.score;
  if (old < szData.score) {
    result.score = szData.score;
    result.usetime = szData.seconds;
  }
  const int best = std::max(old, szData.score);
  szGameResult = {nLevel, szData.score, best,
                  starsFor(nLevel, szData.score) - starsFor(nLevel, old), old};
  const int startType = GameContrl::inst ? GameContrl::inst->beginGameType : 0;
  if (CAnalytics* a = analytic()) {
    a->analyticLevel(nLevel, szData.seconds, szData.score, userCom.fpsGameGet(), startType,
                     userData.szSkillData, szData.nFireNum, szData.nStar);
  }
  lvUp(nLevel);
  if (playerSound) playerSound->playSound("pass", -1, 0);
  gameBodyUI* hud = gameBodyUI::inst;
  if (!hud) return;
  if (!szData.szReward.empty()) {
    hud->OnPlayResultUI(5, rewardShown(szData.szReward));
    return;
  }
  std::vector<std::string> shown;
  for (int value : szGameResult) shown.push_back(std::to_string(value));
  hud->OnPlayResultUI(0, shown);
}

void NetLiving::InitMapLuckData() {
  if (userData.mapLuckDict.empty()) {
    if (userData.GuanKaDicts.empty()) {
      userData.mapLuckDict[1] = 1;
    } else {
      int highest = 0;
      for (const auto& [id, result] : userData.GuanKaDicts) highest = std::max(highest, id);
      CheckUnLuck({1}, highest);
    }
  }
  GetNowMapGuanKa();
}

void NetLiving::OnUnLuckMapData(int nMapId) {
  const mainMapXML* entry = chapter(nMapId);
  int* state = userData.mapLuckDict.find(nMapId);
  if (!entry || !state) return;
  // The unlock gift comes with the first pass only; replays of a passed level give nothing.
  const bool firstPass = *state != 2;
  *state = 2;
  if (firstPass) OnDefineSkillNum(nMapId);
  for (int post : entry->szPost) OnCheckLuckMap(post);
  GetNowMapGuanKa();
}

void NetLiving::OnCheckLuckMap(int mId) {
  const mainMapXML* entry = chapter(mId);
  if (!entry || userData.mapLuckDict.contains(mId)) return;
  userData.mapLuckDict[mId] = entry->nLuckType == 1 ? 0 : 1;
}

void NetLiving::GetNowMapGuanKa() {
  userData.nowLv = 0;
  for (const auto& [id, state] : userData.mapLuckDict) {
    if (state != 2) {
      userData.nowLv = id;
      return;
    }
  }
}

void NetLiving::CheckUnLuck(std::vector<int> szList, int nMaxLevel) {
  while (!szList.empty()) {
    std::vector<int> next;
    for (int id : szList) {
      const mainMapXML* entry = chapter(id);
      if (!entry) continue;
      if (id > nMaxLevel) {
        OnCheckLuckMap(id);
      } else if (int* state = userData.mapLuckDict.find(id)) {
        *state = 2;
        // Entries already present are not walked again (entry 1 excepted), which ends the
        // walk where several entries share a successor.
        if (id == 1) next.insert(next.end(), entry->szPost.begin(), entry->szPost.end());
      } else {
        userData.mapLuckDict[id] = 2;
        next.insert(next.end(), entry->szPost.begin(), entry->szPost.end());
      }
    }
    szList = std::move(next);
  }
}
