/*
 * Turns decibel settings into a linear gain by following a mixer's output group to the next mixer
 * and multiplying the levels on the way.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

float AudioMixerGroup::gain() const {
  return audioMixer ? audioMixer->gain() : 1.0f;
}

AudioMixerGroup* AudioMixer::addGroup(const std::string& groupName) {
  // Allocated one by one, so the returned pointer survives growth of the vector.
  m_groups.push_back(std::make_unique<AudioMixerGroup>(groupName, this));
  return m_groups.back().get();
}

void AudioMixer::exposeVolume(const std::string& parameter) {
  m_volumeParameter = parameter;
}

bool AudioMixer::SetFloat(const std::string& parameter, float decibels) {
  // A mixer that exposes nothing has an empty parameter name, which an empty argument would
  // otherwise match.
  if (parameter.empty() || parameter != m_volumeParameter) return false;
  m_volumeDb = decibels;
  return true;
}

bool AudioMixer::GetFloat(const std::string& parameter, float& out) const {
  if (parameter.empty() || parameter != m_volumeParameter) return false;
  out = m_volumeDb;
  return true;
}

float AudioMixer::gain() const {
  const float own = decibelsToGain(m_volumeDb);
  // A mixer routed into itself would loop forever; a chain is a few mixers deep at most.
  int depth = 0;
  float total = own;
  for (const AudioMixerGroup* group = outputAudioMixerGroup;
       group && group->audioMixer && depth < 8; ++depth) {
    // Takes the mixer's own level, not its gain(), which would count the mixers above it twice.
    // Two mixers at -20 dB give 0.1 * 0.1 = 0.01.
    total *= decibelsToGain(group->audioMixer->m_volumeDb);
    group = group->audioMixer->outputAudioMixerGroup;
  }
  return total;
}

float AudioMixer::decibelsToGain(float decibels) {
  // The formula would still give 0.0001 at -80 dB; the cut makes it true silence.
  if (decibels <= -80.0f) return 0;
  return std::pow(10.0f, decibels / 20.0f);
}
