#pragma once
// Plays a clip through a mixer group.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"

/// The source's volume follows its group's mixers while it plays (the audio module updates
/// it every frame). Stops when disabled or destroyed.
class AudioSource : public Behaviour<AudioSource> {
 public:
  std::shared_ptr<const AudioClip> clip;
  /// 0..1.
  float volume = 1;
  /// Playback rate; the SDL device plays every clip at its own rate.
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;
  /// Not owned; null plays straight to the device.
  AudioMixerGroup* outputAudioMixerGroup = nullptr;

  void Play();
  void Stop();
  bool isPlaying() const;
  /// The gain the device is given: volume times the group's mixers.
  float effectiveGain() const;
  /// Pushes the current gain to the device (the audio module calls it).
  void refreshGain();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Stop(); }

 private:
  int m_voice = 0;
};
