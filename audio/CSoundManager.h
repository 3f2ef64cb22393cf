#pragma once
// Holds the game's three mixers and turns all sound on or off. The three volumes are kept in
// the key-value preferences and read back when the manager starts.
#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

class CSoundManager : public Behaviour<CSoundManager> {
 public:
  /// Set when the manager starts.
  static inline CSoundManager* Instance = nullptr;
  /// Preference keys of `mainVol`, `musicVol` and `soundVol` (floats 0..1).
  static constexpr const char* kMainVolKey = "mainVol";
  static constexpr const char* kMusicVolKey = "musicVol";
  static constexpr const char* kSoundVolKey = "soundVol";

  // Set in the scene: the main mixer, and the music and sound mixers that feed it.
  std::shared_ptr<AudioMixer> mainMixer;
  std::shared_ptr<AudioMixer> musicMixer;
  std::shared_ptr<AudioMixer> soundMixer;
  AudioMixerGroup* backgroundMusic = nullptr;
  AudioMixerGroup* backgroundSoundEffects = nullptr;
  AudioMixerGroup* soundeffect = nullptr;
  /// The looping background music (set in the scene; may be null), started with the manager.
  Ref<AudioSource> musicSource;

  float mainVol = 1;
  float musicVol = 1;
  float soundVol = 1;

  /// Reads the stored volumes (the fields' values where none is stored) and sets the levels.
  void Start() override;
  void OnDestroy() override;

  /// All sound on: `mainVol` 1 (stored), the main level 0 dB.
  void openVol();
  /// All sound off: `mainVol` 0 (stored), the main level -80 dB.
  void closeVol();

  /// Music on: `musicVol` 1 (stored), the music level 0 dB.
  void openMusic();
  /// Music off: `musicVol` 0 (stored), the music level -80 dB.
  void closeMusic();
  bool isMusicOn() const { return musicVol > 0; }

  /// A volume 0..1 as a mixer level: -80 dB (silent) to 0 dB.
  static float VolumeToDecibels(float volume);
};
