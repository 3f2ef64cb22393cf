/*
 * Checks clip loading, playback state and mixer gain on a silent device. One test writes a short
 * WAV into the engine's data directory, loads it by its bare name and moves engine time past its
 * end to see playback stop, loop and stop again. The other chains two mixers and reads the
 * combined gain at the far end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

namespace {
// A silent mono 16-bit WAV of `seconds`.
void writeWav(const std::string& path, float seconds) {
  // Two bytes per sample: 0.5 s gives 4000 samples, 8000 bytes.
  const uint32_t rate = 8000, bytes = static_cast<uint32_t>(seconds * rate) * 2;
  std::ofstream f(path, std::ios::binary);
  const auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  const auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size leaves out its own 8 leading bytes: 44 header bytes less 8 is 36.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  f.write(std::string(bytes, '\0').data(), bytes);
}
}  // namespace

TEST(AudioSource, SilentDevicePlaysForTheClipLengthAndMissingFilesLoadNothing) {
  TestEngine t;
  AudioClip::setResourceFolder(t.dataDir().path());
  writeWav(t.dataDir().path() + "/half.wav", 0.5f);
  auto clip = AudioClip::Load("half");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length, 0.5f, 1e-3f);
  {
    LogCapture log;
    EXPECT_FALSE(AudioClip::Load("missing"));
    EXPECT_TRUE(log.contains("missing"));
  }

  GameObject* go = GameObject::Create("sound");
  // Inactive until the clip is set, so that activation alone starts it; no Play() is called.
  go->SetActive(false);
  auto* source = go->AddComponent<AudioSource>();
  source->clip = clip;
  go->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  t.advance(0.4);
  EXPECT_TRUE(source->isPlaying());
  // 0.4 + 0.2 = 0.6 s, past the 0.5 s clip.
  t.advance(0.2);
  EXPECT_FALSE(source->isPlaying());
  source->loop = true;
  source->Play();
  t.advance(2.0);
  EXPECT_TRUE(source->isPlaying());
  go->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioMixer, LevelsMultiplyDownTheChainAndUnknownParametersAreRefused) {
  AudioMixer main("Main"), sound("Sound");
  main.exposeVolume("mainVol");
  sound.exposeVolume("soundMasterVol");
  sound.outputAudioMixerGroup = main.addGroup("Master");
  AudioMixerGroup* effects = sound.addGroup("soundeffect");
  EXPECT_FALSE(sound.SetFloat("mainVol", -10));
  ASSERT_TRUE(main.SetFloat("mainVol", -20));
  // -20 dB is a factor of 0.1 and -6.0206 dB one of 0.5, so the product is 0.05.
  ASSERT_TRUE(sound.SetFloat("soundMasterVol", -6.0206f));
  EXPECT_NEAR(effects->gain(), 0.1f * 0.5f, 1e-4f);
  // By the formula -80 dB would still be 0.0001; it has to count as full silence.
  main.SetFloat("mainVol", -80);
  EXPECT_FLOAT_EQ(effects->gain(), 0);
}
