/*
 * Exercises how the player's sounds are started, throttled, pooled, cut short and muted. A shared
 * fixture builds the engine, pools, sound manager and player, and each test then calls playSound,
 * whose last argument picks the channel: 0 plays at once, 1 keeps one source per name, 2 is
 * throttled. Engine time is advanced by hand, and results are read from the playing sources or
 * from the last sound object.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "audio/CPlayerSound.h"
#include "audio/CSoundManager.h"
#include "audio/SoundAutoDestroy.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/RenderRegistry.h"
#include "gameplay/CEffectPools.h"
#include "profile/NetLiving.h"
#include "scene/SoundScene.h"
#include "tests/support/TestEngine.h"

namespace {
// Members are built in declaration order, so the engine exists before the objects that live in it.
struct SoundWorld {
  TestEngine t;
  GameObject* container = GameObject::Create("_soundContainer");
  CEffectPools* pools = GameObject::Create("pools")->AddComponent<CEffectPools>();
  CSoundManager* manager = SoundScene::Build();
  NetLiving player;
  CPlayerSound* sound = nullptr;

  explicit SoundWorld(int setupSound = 1) {
    // The manager sets its mixer levels in this step, so the player's own sound setting, applied
    // later, is not overwritten by it.
    t.step();
    player.userData.setupSound = setupSound;
    sound = GameObject::Create("player")->AddComponent<CPlayerSound>();
    sound->InitUserSound(&player);
  }
  // Sound objects currently playing (active copies of the templates), the music aside.
  int playing() const {
    int n = 0;
    // The condition as a whole picks 1 or 0, since && binds tighter than ?:.
    for (AudioSource* s : RenderRegistry<AudioSource>::all())
      n += s->isPlaying() && s != manager->musicSource.get() ? 1 : 0;
    return n;
  }
};
}  // namespace

TEST(CPlayerSound, ThrottledEffectsAreAtLeastEightyMillisecondsApartWhateverTheirNames) {
  SoundWorld w;
  // All fifty calls share one instant, so only the first, "pass", starts.
  for (int i = 0; i < 50; ++i) w.sound->playSound(i % 2 ? "Horus" : "pass", -1, 2);
  EXPECT_EQ(w.playing(), 1);
  w.t.advance(0.05);
  // Refused after 50 ms. The refusal must not restart the wait: the next try comes only 50 ms
  // later but 100 ms after "pass", and has to succeed.
  w.sound->playSound("dead", -1, 2);
  EXPECT_EQ(w.playing(), 1);
  w.t.advance(0.05);
  w.sound->playSound("dead", -1, 2);
  EXPECT_EQ(w.playing(), 2);
  // Unthrottled effects all play; unknown names play nothing.
  w.sound->playSound("bomb", -1, 0);
  w.sound->playSound("bomb", -1, 0);
  // Names are case-sensitive: "Bomb" has no template, so 2 + 2 leaves four playing.
  w.sound->playSound("Bomb", -1, 0);
  EXPECT_EQ(w.playing(), 4);
}

TEST(CPlayerSound, AnUnknownThrottledNameHoldsBackNoEffect) {
  SoundWorld w;
  w.sound->playSound("Bomb", -1, 2);
  // Same instant as the call above: had "Bomb" taken the throttle's slot, this would be refused
  // and the count would be 0.
  w.sound->playSound("dead", -1, 2);
  EXPECT_EQ(w.playing(), 1);
}

TEST(CPlayerSound, PlayedSoundGoesBackToItsPoolAndIsReused) {
  SoundWorld w;
  w.sound->playSound("hit", -1, 0);
  GameObject* first = w.sound->lastSoundObject.get();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->parentObject(), nullptr) << "no root: the sound hangs at the top";
  EXPECT_EQ(w.sound->lastSource->outputAudioMixerGroup, w.manager->soundeffect);
  // Once the sound has ended, its object is switched off and stripped of its SoundAutoDestroy,
  // ready for the next use.
  w.t.advance(0.3);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(first->GetComponent<SoundAutoDestroy>(), nullptr);
  // Getting the same pointer back shows reuse instead of a new copy; the auto-destroy component is
  // put on again for this play.
  w.sound->playSound("hit", -1, 0);
  EXPECT_EQ(w.sound->lastSoundObject.get(), first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_NE(first->GetComponent<SoundAutoDestroy>(), nullptr);
}

TEST(CPlayerSound, ALongSoundIsCutAtThreeSeconds) {
  SoundWorld w;
  const std::string file = w.t.dataDir().path() + "/long.wav";
  {
    // Five seconds of silence at 8 kHz, mono 16-bit.
    const uint32_t bytes = 5 * 8000 * 2;
    std::ofstream f(file, std::ios::binary);
    // Eleven words make the 44-byte header on a little-endian host. Where two 16-bit fields share
    // a word the first is the low half: 0x00100002 is 2 bytes per frame, then 16 bits.
    const uint32_t header[] = {0x46464952, 36 + bytes, 0x45564157, 0x20746d66, 16,   0x00010001,
                               8000,       16000,      0x00100002, 0x61746164, bytes};
    f.write(reinterpret_cast<const char*>(header), sizeof header);
    f.write(std::string(bytes, '\0').data(), bytes);
  }
  AudioClip::setResourceFolder(w.t.dataDir().path());
  GameObject* templ = GameObject::Create("long", &w.sound->transform());
  // An inactive template does not play itself; only its copies do.
  templ->SetActive(false);
  templ->AddComponent<AudioSource>()->clip = AudioClip::Load("long");
  w.sound->soundTemplates["long"] = templ;
  w.sound->playSound("long", -1, 0);
  GameObject* played = w.sound->lastSoundObject.get();
  // 2.9 s is short of the limit and 3.15 s past it, while the clip alone would run for 5 s.
  w.t.advance(2.9);
  EXPECT_TRUE(played->activeSelf());
  EXPECT_TRUE(w.sound->lastSource->isPlaying());
  w.t.advance(0.25);
  EXPECT_FALSE(played->activeSelf());
  EXPECT_FALSE(w.sound->lastSource->isPlaying());
}

TEST(CPlayerSound, PersistentChannelKeepsOneSourcePerNameAndDoesNotRestartIt) {
  SoundWorld w;
  w.sound->playSound("Horus", -1, 1);
  AudioSource* source = w.sound->AllSourceList["Horus"].get();
  ASSERT_TRUE(source && source->isPlaying());
  w.t.advance(0.5);
  w.sound->playSound("Horus", -1, 1);
  EXPECT_EQ(w.sound->AllSourceList["Horus"].get(), source);
  // Now 1.1 s after the first start but only 0.6 s after the second call, which tells a source
  // left running from a restarted one.
  w.t.advance(0.6);
  EXPECT_FALSE(source->isPlaying()) << "a restart would still be playing";
  w.sound->playSound("Horus", -1, 1);
  EXPECT_TRUE(source->isPlaying());
}

TEST(CPlayerSound, WithSoundOffEffectsStillPlayButSilently) {
  SoundWorld w(0);
  float db = 0;
  w.manager->mainMixer->GetFloat("mainVol", db);
  EXPECT_FLOAT_EQ(db, -80);
  // Muting works through the mixer level and not by refusing to play, so the source runs with a
  // gain of 0.
  w.sound->playSound("break", -1, 0);
  ASSERT_TRUE(w.sound->lastSource->isPlaying());
  EXPECT_FLOAT_EQ(w.sound->lastSource->effectiveGain(), 0);
}
