// The player object: start-up, level bookkeeping that is not the level's end, milestones.
#include "profile/NetLiving.h"

#include "audio/CPlayerSound.h"
#include "audio/CSoundManager.h"
#include "boot/gameRoot.h"
#include "engine/core/Debug.h"
#include "gameplay/GameContrl.h"
#include "services/Analytics.h"
#include "services/CAnalytics.h"

// Callers test the result for null, so the record still changes when there is nowhere to report
// to.
CAnalytics* NetLiving::analytic() {
  return gameRoot::inst ? gameRoot::inst->analytic.get() : nullptr;
}

// A text that holds no record still starts the game with a fresh one; the save file is told, so
// that it knows its content could not be read.
void NetLiving::InitNetLinging() {
  if (!InitNetLinging(gameRoot::inst ? gameRoot::inst->userDataText : std::string()) &&
      gameRoot::inst)
    gameRoot::inst->saveFile.markUnparsable();
}

// The order counts: the record is loaded or created first, because the helpers, the sound and the
// level map set up below work from it.
bool NetLiving::InitNetLinging(const std::string& userDataText) {
  playerRoot = GameObject::Create("player", nullptr);
  auto record = UserData::fromJson(userDataText);
  if (record) {
    userData = std::move(*record);
    // Logs the previous login, so it must run before loginTime is overwritten below.
    Debug::Log("InitNetLinging - " + userData.loginTime.toDisplayText());
  } else {
    Debug::Log("InitNetLinging for repair");
    userData.initData();
  }
  const DateTime now = DateTime::Now();
  userData.loginTime = now;
  userData.updateData();
  userCom.initUserCom(this);
  playerSound = playerRoot->AddComponent<CPlayerSound>();
  playerSound->InitUserSound(this);  // also applies the saved sound setting
  // NOTE: "logintime" is written once per start, by the root when the login finishes.
  if (userData.isNew == 1) {
    // Cleared before reporting, so a record is announced as a new user only once.
    userData.isNew = 0;
    if (CAnalytics* a = analytic()) {
      a->WriteNewUser(*this);
      a->isNewPlayer(1);
    }
  }
  // The map gets its first entries and the current level before the game controller hears that
  // loading is done.
  InitMapLuckData();
  if (GameContrl::inst) GameContrl::inst->OnLoadOk();
  // Moving the value out leaves the optional engaged, so this still tells whether the text was a
  // record.
  return record.has_value();
}

void NetLiving::applySoundSetting() {
  if (!CSoundManager::Instance) return;
  if (userData.setupSound == 1) {
    CSoundManager::Instance->openVol();
  } else {
    CSoundManager::Instance->closeVol();
  }
}

// Leaving a level clears both flags; entering sets only the first and leaves inGameingRealy as it
// was.
void NetLiving::InGameing(bool value) {
  _inGameing = value;
  if (!value) inGameingRealy = false;
}

// Clearing levelEnd lets the next GameEnd store its result; GameEnd keeps only the first one.
void NetLiving::GameStart(int nLevel) {
  userData.lv = nLevel;
  _inGameing = true;
  levelEnd.reset();
}

// Map state 2 means passed; other states on the map give 0.
int NetLiving::CheckLevelPass(int nLevel) const {
  const int* state = userData.mapLuckDict.find(nLevel);
  if (!state) return -1;
  return *state == 2 ? 1 : 0;
}

const char* NetLiving::LevelToken(int level) {
  switch (level) {
    case 1:
      return "bvlv01";
    case 5:
      return "bvlv05";
    case 10:
      return "bvlv10";
    case 20:
      return "bvlv20";
    case 50:
      return "bvlv50";
    default:
      return "";
  }
}

const char* NetLiving::VideoToken(int watched) {
  switch (watched) {
    case 1:
      return "bvad01";
    case 4:
      return "bvad04";
    case 7:
      return "bvad07";
    case 10:
      return "bvad10";
    case 15:
      return "bvad15";
    case 25:
      return "bvad25";
    default:
      return "";
  }
}

// Runs on every win that OnGameWin handles, replays included, so "level" reports the level just
// won, not the highest one.
void NetLiving::lvUp(int lv) {
  Plumet::Analytics::LogAdjustEvent(LevelToken(lv));
  if (CAnalytics* a = analytic()) a->WriteSingleAttrib("level", lv);
}

void NetLiving::onLineTime() {
  if (CAnalytics* a = analytic()) a->WriteSingleAttrib("onlinetime", userData.onlineSec);
}

// The count goes up before the token is looked up, so the first video matches case 1.
void NetLiving::RewardSuccess() {
  userData.ADRewardNum += 1;
  if (CAnalytics* a = analytic()) a->WriteSingleAttrib("jilinum", userData.ADRewardNum);
  Plumet::Analytics::LogAdjustEvent(VideoToken(userData.ADRewardNum));
}
