/*
 * Has each registered source push its gain every frame, so mixer changes reach sounds already
 * playing.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/RenderRegistry.h"

void AudioModule::frameStep() {
  for (AudioSource* source : RenderRegistry<AudioSource>::all()) source->refreshGain();
}
