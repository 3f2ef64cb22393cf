/*
 * Checks that the sound manager turns its volumes into mixer levels, first at start-up and then
 * when all sound is switched off and on. The effect is read both as decibels on the mixers and as
 * the gain of a source routed to the effect group.
 */
#include <gtest/gtest.h>

#include "audio/CSoundManager.h"
#include "engine/audio/AudioSource.h"
#include "scene/SoundScene.h"
#include "tests/support/TestEngine.h"

TEST(CSoundManager, StartSetsTheThreeLevelsAndOnOffDrivesTheMainLevel) {
  TestEngine t;
  CSoundManager* manager = SoundScene::Build();
  // Set before the first step, which applies it: -80 + 0.5 * 80 = -40 dB.
  manager->musicVol = 0.5f;
  t.step();
  ASSERT_EQ(CSoundManager::Instance, manager);
  float db = 1;
  ASSERT_TRUE(manager->mainMixer->GetFloat("mainVol", db));
  EXPECT_FLOAT_EQ(db, 0);
  ASSERT_TRUE(manager->musicMixer->GetFloat("musicMasterVol", db));
  EXPECT_FLOAT_EQ(db, -40);
  ASSERT_TRUE(manager->soundMixer->GetFloat("soundMasterVol", db));
  EXPECT_FLOAT_EQ(db, 0);

  // An effect routed to the effect group goes silent with all sound off, and back.
  AudioSource source;
  source.outputAudioMixerGroup = manager->soundeffect;
  EXPECT_FLOAT_EQ(source.effectiveGain(), 1);
  manager->closeVol();
  EXPECT_FLOAT_EQ(manager->mainVol, 0);
  manager->mainMixer->GetFloat("mainVol", db);
  EXPECT_FLOAT_EQ(db, -80);
  EXPECT_FLOAT_EQ(source.effectiveGain(), 0);
  manager->openVol();
  EXPECT_FLOAT_EQ(source.effectiveGain(), 1);
}

TEST(CSoundManager, VolumesMapLinearlyToDecibelsAndClamp) {
  // 0.25 gives -80 + 20 = -60 dB; 2 and -1 are first clamped to 1 and 0.
  const std::pair<float, float> cases[] = {{1, 0}, {0, -80}, {0.25f, -60}, {2, 0}, {-1, -80}};
  for (auto [volume, db] : cases)
    EXPECT_FLOAT_EQ(CSoundManager::VolumeToDecibels(volume), db) << volume;
}
