/*
 * Plays sounds through SDL_mixer and hands out a number for each one started, which callers use to
 * stop it, query it or change its gain. The link from number to channel is m_channelVoice, holding
 * the number last started on each channel. A new sound on a channel overwrites that entry, so
 * later calls with the older number do nothing.
 */
#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

namespace {
constexpr int kChannels = 32;
}

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Debug::LogWarning(std::string("[audio] SdlAudioDevice: no audio, playing silent: ") +
                      SDL_GetError());
    return nullptr;
  }
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Debug::LogWarning(std::string("[audio] SdlAudioDevice: no sound device, playing silent: ") +
                      Mix_GetError());
    // No device object exists yet whose destructor would undo the audio init, so it is undone
    // here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  Mix_AllocateChannels(kChannels);
  // Zero marks a channel without a voice; the numbers play() hands out start at 1.
  device->m_channelVoice.assign(kChannels, 0);
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Channels stop before the chunks they play are freed, and the mixer closes last.
  Mix_HaltChannel(-1);
  for (auto& [file, chunk] : m_chunks)
    if (chunk) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDevice::chunk(const AudioClip& clip) {
  auto it = m_chunks.find(clip.file);
  if (it != m_chunks.end()) return it->second;
  Mix_Chunk* loaded = Mix_LoadWAV(clip.file.c_str());
  if (!loaded)
    Debug::LogError("[audio] SdlAudioDevice: cannot load " + clip.file + ": " + Mix_GetError());
  // A failed load is stored as null too, so the file is neither tried nor reported again.
  m_chunks.emplace(clip.file, loaded);
  return loaded;
}

int SdlAudioDevice::play(const AudioClip& clip, float gain, float, bool loop) {
  Mix_Chunk* c = chunk(clip);
  if (!c) return 0;
  const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  // Every channel busy: the newest effect is dropped, as a phone's mixer would.
  if (channel < 0 || channel >= static_cast<int>(m_channelVoice.size())) return 0;
  // A channel keeps its volume between sounds, so each start sets it: gain 0.5 gives 64 of 128.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  m_channelVoice[static_cast<size_t>(channel)] = m_next;
  return m_next++;
}

int SdlAudioDevice::channelOf(int voice) const {
  for (size_t i = 0; i < m_channelVoice.size(); ++i)
    if (m_channelVoice[i] == voice) return static_cast<int>(i);
  return -1;
}

void SdlAudioDevice::stop(int voice) {
  const int channel = channelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  m_channelVoice[static_cast<size_t>(channel)] = 0;
}

bool SdlAudioDevice::isPlaying(int voice) const {
  const int channel = channelOf(voice);
  // A voice that ran out keeps its entry until the channel is reused, so the mixer has the last
  // word.
  return channel >= 0 && Mix_Playing(channel);
}

void SdlAudioDevice::setGain(int voice, float gain) {
  const int channel = channelOf(voice);
  if (channel >= 0)
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}
