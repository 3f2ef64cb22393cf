/*
 * Simulates playback by bookkeeping alone: play() stores when a voice would end on the unscaled
 * clock, and isPlaying() compares that with the time now.
 */
#include "engine/platform/headless/SilentAudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/time/Time.h"

int SilentAudioDevice::play(const AudioClip& clip, float, float pitch, bool loop) {
  // A pitch of zero or less counts as 1, so the division is always defined; a length of 3 at pitch
  // 1.5 lasts 2.
  const double rate = pitch > 0 ? pitch : 1;
  // Drop finished voices so the list stays as long as what is playing.
  const double now = Time::unscaledTime();
  m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                [now](const Voice& v) { return v.endsAt >= 0 && v.endsAt <= now; }),
                 m_voices.end());
  m_voices.push_back({m_next, loop ? -1.0 : now + clip.length / rate});
  return m_next++;
}

void SilentAudioDevice::stop(int voice) {
  m_voices.erase(std::remove_if(m_voices.begin(), m_voices.end(),
                                [voice](const Voice& v) { return v.id == voice; }),
                 m_voices.end());
}

bool SilentAudioDevice::isPlaying(int voice) const {
  for (const Voice& v : m_voices)
    if (v.id == voice) return v.endsAt < 0 || Time::unscaledTime() < v.endsAt;
  // Stopped, pruned and unknown voices all end up here.
  return false;
}
