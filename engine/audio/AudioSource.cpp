/*
 * Plays one voice at a time on the current device, with m_voice as its id and 0 for none. Enabling
 * enlists the source so that the audio module can refresh its gain; disabling takes it out and
 * stops the voice.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/render/RenderRegistry.h"

void AudioSource::OnEnable() {
  RenderRegistry<AudioSource>::add(this);
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  RenderRegistry<AudioSource>::remove(this);
  Stop();
}

float AudioSource::effectiveGain() const {
  const float group = outputAudioMixerGroup ? outputAudioMixerGroup->gain() : 1.0f;
  // Only the volume is clamped: a volume of 2 through a group at 0.5 gives 0.5.
  return std::clamp(volume, 0.0f, 1.0f) * group;
}

void AudioSource::Play() {
  Stop();
  if (!clip) return;
  m_voice = AudioDevice::current().play(*clip, effectiveGain(), pitch, loop);
}

void AudioSource::Stop() {
  if (m_voice) AudioDevice::current().stop(m_voice);
  m_voice = 0;
}

bool AudioSource::isPlaying() const {
  // The id stays set after a clip ends by itself, so the device has to be asked.
  return m_voice && AudioDevice::current().isPlaying(m_voice);
}

void AudioSource::refreshGain() {
  if (m_voice) AudioDevice::current().setGain(m_voice, effectiveGain());
}
