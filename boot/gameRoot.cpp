#include "boot/gameRoot.h"

#include <algorithm>

#include "boot/globalData.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemLocale.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"

void gameRoot::Start() {
  inst = this;
  mainCamera = Camera::main();
  if (mainCamera) {
    mainCamera->fieldOfView = FieldOfViewFor(Screen::width(), Screen::height());
  } else {
    Debug::LogError("gameRoot: no camera tagged \"MainCamera\"; field of view left as it is");
  }
  soundContainer = GameObject::Create("_soundContainer");
  // SEAM(gameplay): gameObject()->AddComponent<CEffectPools>();
  // SEAM(profile): analytic = gameObject()->AddComponent<CAnalytics>();
  CheckLanguage();
  bootState = BootState::Loading;
  StartCoroutine(load());
  Application::setTargetFrameRate(60);
}

void gameRoot::Update() {
  // SEAM(profile): the timed save, outside levels only:
  //   if (HeroPlayer && Time::time() - saveTimeout > 120 && !HeroPlayer->InGameing) saveData();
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
    onlineBegin = Time::time();
  }
}

void gameRoot::OnDestroy() {
  if (inst == this) inst = nullptr;
}

void gameRoot::saveData() {
  if (!HeroPlayer) return;
  saveTimeout = Time::time();
  // SEAM(profile): logoutTime = Fun::Now(); serialise the UserData, scramble it (CChangeStr)
  // and write it with Storage::writeFileAtomic(SaveFilePath(), ...); a failed write is only
  // logged, the next timed save tries again.
}

void gameRoot::setOnlineTime(bool must) {
  const float now = Time::time();
  onlineTime += now - onlineBegin;
  onlineBegin = now;
  // SEAM(profile): when HeroPlayer exists, its record's onlineSec = (int)onlineTime, and when
  // `must` is set HeroPlayer->onLineTime() writes the analytics attribute "onlinetime".
  (void)must;
}

void gameRoot::GamePause(bool pause) { Time::setTimeScale(pause ? 0.0f : 1.0f); }

void gameRoot::PostFps() {
  // SEAM(profile): UserDataCom clears each running average that is above 0:
  //   if (fpsGameGet() > 0) fpsGameClear(); if (fpsLobbyGet() > 0) fpsLobbyClear();
}

void gameRoot::CheckLanguage() {
  switch (SystemLocale::language()) {
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified: globalData::lang = "ch"; break;
    case SystemLanguage::ChineseTraditional: globalData::lang = "zh"; break;
    case SystemLanguage::French: globalData::lang = "fr"; break;
    case SystemLanguage::German: globalData::lang = "de"; break;
    case SystemLanguage::Italian: globalData::lang = "it"; break;
    case SystemLanguage::Japanese: globalData::lang = "ja"; break;
    case SystemLanguage::Korean: globalData::lang = "ko"; break;
    case SystemLanguage::Portuguese: globalData::lang = "pt"; break;
    case SystemLanguage::Russian: globalData::lang = "ru"; break;
    case SystemLanguage::Spanish: globalData::lang = "es"; break;
    default: globalData::lang = "en"; break;
  }
}

float gameRoot::FieldOfViewFor(int width, int height) const {
  if (height <= 0) return cameraFieldMin;
  const float rate = static_cast<float>(width) / static_cast<float>(height);
  const float t = std::clamp((rate - widthHeightRateMin) / (widthHeightRateMax - widthHeightRateMin), 0.0f, 1.0f);
  return cameraFieldMin + (cameraFieldMax - cameraFieldMin) * t;
}

std::string gameRoot::StreamingAddress(const std::string& relativePath) {
  const std::string path = Storage::streamingAssetsPath() + "/" + relativePath;
  return Application::platform() == RuntimePlatform::Android ? path : "file://" + path;
}

std::string gameRoot::SaveFilePath() { return Storage::persistentDataPath() + "/" + "ud.dat"; }
