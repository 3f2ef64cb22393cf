#pragma once
// Holds the game's three mixers and turns all sound on or off.
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"

class CSoundManager : public Behaviour<CSoundManager> {
 public:
  /// Set when the manager starts.
  static inline CSoundManager* Instance = nullptr;

  // Set in the scene: the main mixer, and the music and sound mixers that feed it.
  std::shared_ptr<AudioMixer> mainMixer;
  std::shared_ptr<AudioMixer> musicMixer;
  std::shared_ptr<AudioMixer> soundMixer;
  AudioMixerGroup* backgroundMusic = nullptr;
  AudioMixerGroup* backgroundSoundEffects = nullptr;
  AudioMixerGroup* soundeffect = nullptr;

  float mainVol = 1;
  float musicVol = 1;
  float soundVol = 1;

  void Start() override;
  void OnDestroy() override;

  /// All sound on: `mainVol` 1, the main level 0 dB.
  void openVol();
  /// All sound off: `mainVol` 0, the main level -80 dB.
  void closeVol();

  /// A volume 0..1 as a mixer level: -80 dB (silent) to 0 dB.
  static float VolumeToDecibels(float volume);
};
