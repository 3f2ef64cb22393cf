/*
 * Applies three stored volumes to the mixers and remembers changes to them. Start registers the
 * instance, loads the volumes and sets the levels before it starts the music. The open and close
 * methods move a volume to 1 or 0, then update the mixer and the preference.
 */
#include "audio/CSoundManager.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/storage/PlayerPrefs.h"

namespace {
// A null mixer and a parameter the mixer refuses are both logged, and the caller carries on.
void setLevel(const std::shared_ptr<AudioMixer>& mixer, const char* parameter, float volume) {
  if (!mixer || !mixer->SetFloat(parameter, CSoundManager::VolumeToDecibels(volume)))
    Debug::LogError(std::string("[audio] CSoundManager: no mixer exposes \"") + parameter + "\"");
}

// A volume kept in the preferences; the stored value when there is one.
float storedVolume(const char* key, float fallback) {
  return std::clamp(PlayerPrefs::GetFloat(key, fallback), 0.0f, 1.0f);
}

void storeVolume(const char* key, float volume) {
  // Writes only when the key is missing or its value differs, so repeating a switch leaves the
  // preferences untouched.
  if (!PlayerPrefs::HasKey(key) || PlayerPrefs::GetFloat(key, -1) != volume)
    PlayerPrefs::SetFloat(key, volume);
}
}  // namespace

float CSoundManager::VolumeToDecibels(float volume) {
  // Linear in decibels: 0.5 gives -40 dB.
  return -80.0f + 80.0f * std::clamp(volume, 0.0f, 1.0f);
}

void CSoundManager::Start() {
  Instance = this;
  mainVol = storedVolume(kMainVolKey, mainVol);
  musicVol = storedVolume(kMusicVolKey, musicVol);
  soundVol = storedVolume(kSoundVolKey, soundVol);
  setLevel(mainMixer, "mainVol", mainVol);
  setLevel(musicMixer, "musicMasterVol", musicVol);
  setLevel(soundMixer, "soundMasterVol", soundVol);
  if (musicSource && musicSource->clip && !musicSource->isPlaying()) musicSource->Play();
}

void CSoundManager::OnDestroy() {
  // A newer manager that has already taken over the instance stays registered.
  if (Instance == this) Instance = nullptr;
}

void CSoundManager::openVol() {
  mainVol = 1;
  setLevel(mainMixer, "mainVol", mainVol);
  storeVolume(kMainVolKey, mainVol);
}

void CSoundManager::closeVol() {
  mainVol = 0;
  setLevel(mainMixer, "mainVol", mainVol);
  storeVolume(kMainVolKey, mainVol);
}

void CSoundManager::openMusic() {
  musicVol = 1;
  setLevel(musicMixer, "musicMasterVol", musicVol);
  storeVolume(kMusicVolKey, musicVol);
}

void CSoundManager::closeMusic() {
  musicVol = 0;
  setLevel(musicMixer, "musicMasterVol", musicVol);
  storeVolume(kMusicVolKey, musicVol);
}
