#pragma once
// Where sound goes: the SDL backend installs a real device; without one, sound is silent but
// keeps its timing (a source "plays" for its clip's length), so the game behaves the same.
#include <memory>
#include <vector>

class AudioClip;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  /// Starts `clip`; returns a voice id (> 0), or 0 when it could not start.
  virtual int play(const AudioClip& clip, float gain, float pitch, bool loop) = 0;
  virtual void stop(int voice) = 0;
  virtual bool isPlaying(int voice) const = 0;
  virtual void setGain(int voice, float gain) = 0;
  virtual bool silent() const { return false; }

  /// The device in use (the silent one until a backend installs another).
  static AudioDevice& current();
  /// Installs a device (null: back to silence). Voices of the old device are forgotten.
  static void install(std::unique_ptr<AudioDevice> device);
};

/// No output: voices end after their clip's length in real time.
class SilentAudioDevice : public AudioDevice {
 public:
  int play(const AudioClip& clip, float gain, float pitch, bool loop) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  void setGain(int, float) override {}
  bool silent() const override { return true; }

 private:
  struct Voice {
    int id;
    double endsAt;  // unscaled engine time; negative: loops until stopped
  };
  std::vector<Voice> m_voices;
  int m_next = 1;
};
