#pragma once
// Sound through SDL2_mixer: one mixer channel per voice.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

class SdlAudioDevice : public AudioDevice {
 public:
  /// Opens the sound device; null (one logged line) when there is none, and the game stays silent.
  static std::unique_ptr<SdlAudioDevice> open();
  ~SdlAudioDevice() override;

  int play(const AudioClip& clip, float gain, float pitch, bool loop) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  void setGain(int voice, float gain) override;

 private:
  SdlAudioDevice() = default;
  Mix_Chunk* chunk(const AudioClip& clip);
  int channelOf(int voice) const;

  std::unordered_map<std::string, Mix_Chunk*> m_chunks;
  // The voice each channel last started; a voice whose channel was reused has ended.
  std::vector<int> m_channelVoice;
  int m_next = 1;
};
