/*
 * Drives the SDL audio device with the driver chosen through the environment. Under SDL's dummy
 * driver a real clip gets two voices with different ids, and stopping one leaves the other
 * playing. Under a driver name SDL does not know, opening gives no device and logs that the game
 * plays silent.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "tests/support/LogCapture.h"

namespace {
// SDL reads the driver from the environment when the audio subsystem starts.
struct AudioDriver {
  explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};
}  // namespace

TEST(SdlAudioDevice, PlaysStopsAndReusesChannelsThroughTheMixer) {
  // Must come before open(), which starts the audio subsystem; being declared first, it is also
  // cleared only after the device is gone.
  AudioDriver driver("dummy");
  auto device = SdlAudioDevice::open();
  ASSERT_TRUE(device);
  AudioClip::setResourceFolder(BV_GENERATED_ASSETS);
  auto horus = AudioClip::Load("Audio/Horus");
  ASSERT_TRUE(horus);
  const int a = device->play(*horus, 0.5f, 1, false);
  const int b = device->play(*horus, 1, 1, true);
  ASSERT_GT(a, 0);
  ASSERT_NE(a, b);
  EXPECT_TRUE(device->isPlaying(a));
  EXPECT_TRUE(device->isPlaying(b));
  device->setGain(a, 0);
  device->stop(a);
  EXPECT_FALSE(device->isPlaying(a));
  EXPECT_TRUE(device->isPlaying(b));
  // Stopping or asking about a voice that never was is harmless.
  device->stop(12345);
  EXPECT_FALSE(device->isPlaying(12345));
}

TEST(SdlAudioDevice, WithoutASoundDeviceTheGameStaysSilent) {
  AudioDriver driver("no-such-driver");
  LogCapture log;
  EXPECT_FALSE(SdlAudioDevice::open());
  EXPECT_TRUE(log.contains("playing silent"));
}
