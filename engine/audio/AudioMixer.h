#pragma once
// Mixers with exposed volume parameters in decibels, and the groups sources play through.
#include <memory>
#include <string>
#include <utility>
#include <vector>

class AudioMixer;

/// A channel of a mixer that sources route to.
class AudioMixerGroup {
 public:
  AudioMixerGroup(std::string name, AudioMixer* mixer) : name(std::move(name)), audioMixer(mixer) {}
  std::string name;
  /// The mixer the group belongs to (not owned).
  AudioMixer* audioMixer;
  /// Linear gain of everything this group feeds through, mixers above included.
  float gain() const;
};

/// A mixer: a volume parameter in dB and an output into another mixer's group (or the device).
/// Owned by the scene object that sets the mixers up; groups live as long as their mixer.
class AudioMixer {
 public:
  explicit AudioMixer(std::string name) : name(std::move(name)) {}
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  std::string name;
  /// The group this mixer's output feeds into; null: straight to the device.
  AudioMixerGroup* outputAudioMixerGroup = nullptr;

  /// Adds a group; the pointer stays valid as long as the mixer.
  AudioMixerGroup* addGroup(const std::string& groupName);
  /// Declares the exposed parameter that sets this mixer's level (dB, default 0).
  void exposeVolume(const std::string& parameter);
  /// Sets an exposed parameter; false when the mixer exposes none of that name.
  bool SetFloat(const std::string& parameter, float decibels);
  /// Reads an exposed parameter; false (and `out` untouched) when none of that name.
  bool GetFloat(const std::string& parameter, float& out) const;
  /// Linear gain of this mixer and the mixers it feeds.
  float gain() const;

  /// dB to a linear factor; -80 dB and below is silence.
  static float decibelsToGain(float decibels);

 private:
  std::vector<std::unique_ptr<AudioMixerGroup>> m_groups;
  std::string m_volumeParameter;
  float m_volumeDb = 0;
};
