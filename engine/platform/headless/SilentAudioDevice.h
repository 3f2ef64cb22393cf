#pragma once
// The headless default for sound: no output, but a voice lasts its clip's length in real time.
#include <vector>

#include "engine/audio/AudioDevice.h"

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
