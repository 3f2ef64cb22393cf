#pragma once
// Where sound goes: the backend's device (BackendServices::audio in engine/platform/Platform.h),
// or the headless SilentAudioDevice, which keeps the timing so the game behaves the same.
#include <memory>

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

  /// The device in use (the silent one until the engine installs its backend's).
  static AudioDevice& current();
  /// Installs a device (null: back to silence). Voices of the old device are forgotten.
  static void install(std::unique_ptr<AudioDevice> device);
};
