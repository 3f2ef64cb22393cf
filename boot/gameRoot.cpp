/*
 * Runs the game's root object: it sets up the camera, sound container, components and language,
 * then starts loading and keeps the player's record saved. Saves come from a timer in Update, from
 * losing focus and from quitting, and all go through saveData, which does nothing until there is a
 * player. Online time is counted in stretches that setOnlineTime closes. The field of view follows
 * the screen's shape.
 */
#include "boot/gameRoot.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "boot/globalData.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemLocale.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "gameplay/CEffectPools.h"
#include "profile/NetLiving.h"
#include "services/CAnalytics.h"

void gameRoot::Start() {
  inst = this;
  mainCamera = Camera::main();
  if (mainCamera) {
    ApplyFieldOfView();
  } else {
    Debug::LogError(
        "[boot] gameRoot: no camera tagged \"MainCamera\"; field of view left as it is");
  }
  soundContainer = GameObject::Create("_soundContainer");
  gameObject()->AddComponent<CEffectPools>();
  analytic = gameObject()->AddComponent<CAnalytics>();
  CheckLanguage();
  bootState = BootState::Loading;
  StartCoroutine(load());
  Application::setTargetFrameRate(60);
}

void gameRoot::Update() {
  // A desktop window can change its shape at any time, unlike a phone's screen.
  ApplyFieldOfView();
  // Every two minutes, in the lobby as in a level, unless nothing changed since the last save.
  if (HeroPlayer && Time::time() - saveTimeout > 120) {
    // Reset even when nothing is written; otherwise the record would be turned into text and
    // compared on every frame after the two minutes.
    saveTimeout = Time::time();
    if (recordState() != lastSavedState) saveData();
  }
  if (Time::time() > fpsWriteTimeout) {
    fpsWriteTimeout = Time::time() + 60;
    PostFps();
  }
}

void gameRoot::OnApplicationFocus(bool focus) {
  if (!focus) saveData();
}

void gameRoot::OnApplicationPause(bool pause) {
  if (pause) {
    Debug::Log("游戏暂停 一切停止");
    setOnlineTime(true);
  } else {
    Debug::Log("游戏开始  万物生机");
    // Starts a new stretch, so the time between pause and resume is not counted as online.
    onlineBegin = Time::time();
  }
}

void gameRoot::OnApplicationQuit() {
  // Must come before the save, so that the last stretch of online time is in the written record.
  setOnlineTime(false);
  saveData();
}

void gameRoot::OnDestroy() {
  // Another gameRoot may have taken `inst` over in its Start; destroying this one must not clear
  // that.
  if (inst == this) inst = nullptr;
}

bool gameRoot::saveData() {
  if (!HeroPlayer) return false;
  // Set before the write, so the timer waits a full interval after a failed save as well.
  saveTimeout = Time::time();
  const DateTime now = DateTime::Now();
  HeroPlayer->userData.logoutTime = now;
  // A failed write is logged by the file; the record stays and the next save tries again.
  if (!saveFile.write(HeroPlayer->userData.toJson(), now)) return false;
  // Updated only after a successful write; until then the timer still sees a difference and writes
  // again.
  lastSavedState = recordState();
  return true;
}

std::string gameRoot::recordState() const {
  UserData record = HeroPlayer->userData;
  // The logout time is set anew by each save. Left in, it would make an otherwise unchanged record
  // look different.
  record.logoutTime = DateTime();
  return record.toJson();
}

void gameRoot::setOnlineTime(bool must) {
  const float now = Time::time();
  onlineTime += now - onlineBegin;
  // Moves the start forward so that no second counts twice: with a start of 100 and a call at 130,
  // 30 is added and the next stretch begins at 130.
  onlineBegin = now;
  if (!HeroPlayer) return;
  // Only the copy in the record is cut to whole seconds; `onlineTime` keeps the fraction, so many
  // short stretches still add up.
  HeroPlayer->userData.onlineSec = static_cast<int>(onlineTime);
  if (must) HeroPlayer->onLineTime();
}

void gameRoot::GamePause(bool pause) {
  Time::setTimeScale(pause ? 0.0f : 1.0f);
}

void gameRoot::PostFps() {
  if (!HeroPlayer) return;
  UserDataCom& com = HeroPlayer->userCom;
  if (com.fpsGameGet() > 0) com.fpsGameClear();
  if (com.fpsLobbyGet() > 0) com.fpsLobbyClear();
}

void gameRoot::CheckLanguage() {
  switch (SystemLocale::language()) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
      globalData::lang = "ch";
      break;
    case SystemLanguage::ChineseTraditional:
      globalData::lang = "zh";
      break;
    case SystemLanguage::French:
      globalData::lang = "fr";
      break;
    case SystemLanguage::German:
      globalData::lang = "de";
      break;
    case SystemLanguage::Italian:
      globalData::lang = "it";
      break;
    case SystemLanguage::Japanese:
      globalData::lang = "ja";
      break;
    case SystemLanguage::Korean:
      globalData::lang = "ko";
      break;
    case SystemLanguage::Portuguese:
      globalData::lang = "pt";
      break;
    case SystemLanguage::Russian:
      globalData::lang = "ru";
      break;
    case SystemLanguage::Spanish:
      globalData::lang = "es";
      break;
    default:
      globalData::lang = "en";
      break;
  }
  // Only some languages are shipped; a device language without its file reads English
  // rather than stopping the boot.
  std::error_code ec;
  const std::string file = Storage::streamingAssetsPath() + "/Lang/" + globalData::lang + ".xml";
  // With the error code given, exists does not throw; a check that fails counts as a missing file.
  // English is the last resort and is not checked.
  if (globalData::lang != "en" && !std::filesystem::exists(file, ec)) {
    Debug::Log("[boot] Language: no Lang/" + globalData::lang + ".xml shipped, using en");
    globalData::lang = "en";
  }
  // Texts pick their font face by language (CJK faces differ).
  Text::setDefaultLanguage(globalData::lang);
}

void gameRoot::ApplyFieldOfView() {
  Camera* camera = mainCamera.get();
  // Runs on every frame, so the angle is worked out only when the size differs from the one last
  // used.
  if (!camera || (Screen::width() == fieldOfViewWidth && Screen::height() == fieldOfViewHeight))
    return;
  fieldOfViewWidth = Screen::width();
  fieldOfViewHeight = Screen::height();
  camera->fieldOfView = FieldOfViewFor(fieldOfViewWidth, fieldOfViewHeight);
}

float gameRoot::FieldOfViewFor(int width, int height) const {
  // Guards the division below when the screen has no height.
  if (width <= 0 || height <= 0) return cameraFieldMin;
  const float rate = static_cast<float>(width) / static_cast<float>(height);
  // At half of `widthHeightRateMax` the tangent of the half angle doubles. At the limit itself the
  // formula gives `cameraFieldMax`, the same as the blend below, so the view doesn't jump there.
  if (rate < widthHeightRateMax) {
    // Keep the horizontal extent of the narrowest phone shape: tan(fov/2) grows as 1/rate.
    const float tanHalf =
        std::tan(cameraFieldMax * 0.5f * mathf::kDeg2Rad) * widthHeightRateMax / rate;
    return 2 * std::atan(tanHalf) * mathf::kRad2Deg;
  }
  // `t` is 1 at `widthHeightRateMax` and 0 at `widthHeightRateMin`; the clamp holds the angle at
  // `cameraFieldMin` beyond that.
  const float t = std::clamp(
      (rate - widthHeightRateMin) / (widthHeightRateMax - widthHeightRateMin), 0.0f, 1.0f);
  return cameraFieldMin + (cameraFieldMax - cameraFieldMin) * t;
}

std::string gameRoot::StreamingAddress(const std::string& relativePath) {
  const std::string path = Storage::streamingAssetsPath() + "/" + relativePath;
  return Application::platform() == RuntimePlatform::Android ? path : "file://" + path;
}

std::string gameRoot::SaveFilePath() {
  return SaveFile::defaultPath();
}
