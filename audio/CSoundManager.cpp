#include "audio/CSoundManager.h"

#include <algorithm>

#include "engine/core/Debug.h"

namespace {
void setLevel(const std::shared_ptr<AudioMixer>& mixer, const char* parameter, float volume) {
  if (!mixer || !mixer->SetFloat(parameter, CSoundManager::VolumeToDecibels(volume)))
    Debug::LogError(std::string("[audio] CSoundManager: no mixer exposes \"") + parameter + "\"");
}
}  // namespace

float CSoundManager::VolumeToDecibels(float volume) {
  return -80.0f + 80.0f * std::clamp(volume, 0.0f, 1.0f);
}

void CSoundManager::Start() {
  Instance = this;
  setLevel(mainMixer, "mainVol", mainVol);
  setLevel(musicMixer, "musicMasterVol", musicVol);
  setLevel(soundMixer, "soundMasterVol", soundVol);
}

void CSoundManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void CSoundManager::openVol() {
  mainVol = 1;
  setLevel(mainMixer, "mainVol", mainVol);
}

void CSoundManager::closeVol() {
  mainVol = 0;
  setLevel(mainMixer, "mainVol", mainVol);
}
