/*
 * Holds the one sound device of the process. It starts as the silent device, and installing null
 * returns to that, so `current` has a device to refer to.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/platform/headless/SilentAudioDevice.h"

namespace {
std::unique_ptr<AudioDevice>& installed() {
  static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
  return device;
}
}  // namespace

AudioDevice& AudioDevice::current() {
  return *installed();
}

void AudioDevice::install(std::unique_ptr<AudioDevice> device) {
  installed() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}
