// The boot: the save read, the tables in their fixed order, the player and the login.
#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/core/Debug.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"
#include "hud/PlayVideoManager.h"
#include "lobby/UICanvasCon.h"
#include "profile/NetLiving.h"
#include "services/AnddroidParm.h"
#include "services/CAnalytics.h"
#include "services/CNorvik.h"

namespace {
// One entry of the boot's table loop: where the file lies and which member parses it. load()
// numbers the steps by counting up from 3 through the array, so moving an entry also changes the
// step number reported for it.
struct TableStep {
  const char* folder;
  const char* file;
  std::string (gameRoot::*reader)(const std::string&);
};

// Steps 3 to 9, after the language file.
constexpr TableStep kTables[] = {
    {"xml/map/gk_basemap", "gamedate.xml", &gameRoot::readGameDataXML},
    {"xml/map/gk_basemap", "mapbasedata.xml", &gameRoot::readMapBaseDataXML},
    {"xml/map/gk_basemap", "mainmaplist.xml", &gameRoot::readMainMapListXML},
    {"xml/other", "daoju.xml", &gameRoot::readDaoJuXML},
    {"xml/other", "zhangai.xml", &gameRoot::readZhangAiXML},
    {"xml/other", "StarReward.xml", &gameRoot::readStarRewardXMLDict},
    {"xml/other", "Buttle.xml", &gameRoot::readButtleXMLDict},
};
}  // namespace

// Runs the boot as a coroutine that suspends at each co_await while other work goes on. Any table
// that cannot be fetched or read ends it through co_return, so no player is created and bootState
// stays Failed.
Routine gameRoot::load() {
  // Has to run before the remote parameters are requested: their address is built from
  // configCDNHost and is empty without it.
  globalData::ReadHostSettings();
  // Copies, downloads and saves that a killed run left half written.
  Storage::removeStrayTemporariesIn(Storage::persistentDataPath());
  // Despite its name this reads the save file, filling userDataText for the rest of the boot.
  Save();
  bootStep = 1;
  // The language code must be chosen by now, since it names the file: "en" gives "Lang/en.xml".
  const std::string langFile = "Lang/" + globalData::lang + ".xml";
  auto langRequest = WebRequest::Get(StreamingAddress(langFile), {.maxBytes = kMaxLanguageBytes});
  co_await WaitFor(langRequest);
  if (!readFetched(2, langFile, *langRequest, &gameRoot::readLangXml)) co_return;
  int step = 3;
  for (const TableStep& table : kTables) {
    const std::string file = std::string(table.folder) + "/" + table.file;
    auto request = WebRequest::Get(StreamingAddress(file), {.maxBytes = kMaxTableBytes});
    co_await WaitFor(request);
    if (!readFetched(step, file, *request, table.reader)) co_return;
    ++step;
  }
  co_await Wait(0.1);
  createPlayer();
  bootStep = 10;
  co_await Wait(0.2);
  // The remote parameters download on by themselves; the boot does not wait for them.
  if (AnddroidParm::inst) AnddroidParm::inst->HttpDownloadFile1();
  bootStep = 11;
  co_await Wait(0.1);
  loginFinish();
  bootStep = 12;
  bootState = BootState::Finished;
  Debug::Log("[boot] finished at " + std::to_string(Time::time()) + " s");
}

// Treats fetching and parsing as one step. bootStep moves on only after the reader returned "", so
// if zhangai.xml fails, bootStep stays 6 while failedStep is 7.
bool gameRoot::readFetched(int step, const std::string& file, const WebRequest& request,
                           std::string (gameRoot::*reader)(const std::string&)) {
  if (!request.ok()) {
    failBoot(step, file, request.error());
    return false;
  }
  const std::string problem = (this->*reader)(request.text());
  if (!problem.empty()) {
    failBoot(step, file, problem);
    return false;
  }
  bootStep = step;
  Debug::Log("[boot] step " + std::to_string(step) + " read " + file);
  return true;
}

void gameRoot::failBoot(int step, const std::string& what, const std::string& problem) {
  bootState = BootState::Failed;
  failedStep = step;
  bootError = what + ": " + problem;
  Debug::LogError("[boot] stopped at step " + std::to_string(step) + ", " + bootError);
}

// Only an Ok read returns early. A missing and an unreadable file both leave the switch and end in
// newUserData(), so userDataText holds a record either way.
void gameRoot::Save() {
  saveFile = SaveFile(SaveFilePath());
  switch (saveFile.load(userDataText)) {
    case SaveFile::ReadStatus::Ok:
      return;
    case SaveFile::ReadStatus::Missing:
      Debug::Log("存档文件不存在");
      break;
    case SaveFile::ReadStatus::Unreadable:
      Debug::Log("存档文件失败");
      Debug::LogError("[profile] cannot read the save " + saveFile.readProblem());
      break;
  }
  newUserData();
}

void gameRoot::newUserData() {
  UserData fresh;
  fresh.initData();
  userDataText = fresh.toJson();
}

// CNorvik is handed the player before InitNetLinging() has run, so initNorvik cannot count on
// anything that call sets up.
void gameRoot::createPlayer() {
  HeroPlayer = std::make_shared<NetLiving>();
  if (CNorvik::inst) CNorvik::inst->initNorvik(HeroPlayer);
  HeroPlayer->InitNetLinging();
}

// Needs createPlayer() first, because HeroPlayer is used without a null check, whereas the scene
// objects and services are optional and tested one by one.
void gameRoot::loginFinish() {
  if (fps) fps->showFps = HeroPlayer->userData.fpsShow == 1;
  if (UICanvasCon::inst) UICanvasCon::inst->HideLogo();
  if (analytic) analytic->WriteSingleAttrib("logintime", DateTime::Now().toDisplayText());
  // Puts the first clearing of the averages five seconds ahead: a login at 3 s gives 8 s.
  fpsWriteTimeout = Time::time() + 5;
  HeroPlayer->InitButtle();
  if (analytic) analytic->SendUserDay(*HeroPlayer);
  HeroPlayer->LoadOverCheckSkill();
  if (PlayVideoManager::Instance) PlayVideoManager::Instance->CheckLoadSkillVideo(HeroPlayer);
  HeroPlayer->CheckGetDayReward(1);
}
