#include <gtest/gtest.h>

#include <filesystem>

#include "audio/CSoundManager.h"
#include "boot/FPS.h"
#include "boot/gameRoot.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "harness/PlaySession.h"
#include "harness/TempDir.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIGdprCon.h"
#include "lobby/UISetupUI.h"
#include "profile/NetLiving.h"
#include "scene/SoundScene.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WindowFixture.h"

namespace {
// One start of the game on the data folder `home`, which outlives it.
struct Start {
  explicit Start(const std::string& home) {
    Storage::setPersistentDataPath(home);
    PlayerPrefs::Reload();
    SoundScene::Build();
    booted = session.boot();
  }
  NetLiving& hero() { return *session.root().HeroPlayer; }
  UIGameObjList& controls() { return *UISetupUI::inst->UIGameObj; }
  bool shown(int n) { return controls().Get_GameObj(n)->activeSelf(); }
  void open() {
    UISetupUI::inst->OpenUI(&hero());
    t.advance(0.3);
  }
  void click(int n) { window_test::clickControl(t, controls(), n); }
  static float mainDecibels() {
    float db = 1;
    CSoundManager::Instance->mainMixer->GetFloat("mainVol", db);
    return db;
  }
  static float musicDecibels() {
    float db = 1;
    CSoundManager::Instance->musicMixer->GetFloat("musicMasterVol", db);
    return db;
  }

  TestEngine t;
  PlaySession session{t.engine(), t.platform()};
  bool booted = false;
};

// What is on disk at this moment, as a killed game would leave it.
void copyFolder(const std::string& from, const std::string& to) {
  std::filesystem::copy(
      from, to,
      std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
}
}  // namespace

// Each switch shows the button that changes it; a click changes the record and swaps them.
TEST(UISetupUI, EachSwitchShowsTheButtonThatChangesIt) {
  TempDir home;
  Start s(home.path());
  ASSERT_TRUE(s.booted);
  struct Case {
    const char* name;
    int offButton, onButton;
    int UserData::*field;
  };
  const Case cases[] = {
      {"sound", 3, 4, &UserData::setupSound},
      {"vibration", 6, 7, &UserData::setupVibrate},
      {"quality", 9, 10, &UserData::setupQuality},
      {"fog", 14, 15, &UserData::setupFog},
  };
  // A record with sound and vibration off, quality and fog on.
  UserData& u = s.hero().userData;
  u.setupSound = 0;
  u.setupVibrate = 0;
  u.setupQuality = 1;
  u.setupFog = 1;
  s.open();
  for (const Case& c : cases) {
    const int before = u.*c.field;
    EXPECT_EQ(s.shown(c.offButton), before == 1) << c.name;
    EXPECT_EQ(s.shown(c.onButton), before == 0) << c.name;
    s.click(before == 1 ? c.offButton : c.onButton);
    EXPECT_EQ(u.*c.field, 1 - before) << c.name;
    EXPECT_EQ(s.shown(c.offButton), before == 0) << c.name;
    EXPECT_EQ(s.shown(c.onButton), before == 1) << c.name;
  }
  EXPECT_FLOAT_EQ(Start::mainDecibels(), 0) << "sound turned on";
  s.click(3);
  EXPECT_FLOAT_EQ(Start::mainDecibels(), -80) << "sound turned off";
  // The consent question can be answered again from here.
  s.click(16);
  EXPECT_TRUE(UICanvasCon::inst->uigdprcon->isShown());
}

// Settings are applied and written at once: a game killed right after keeps them on its
// next start, in the record and in the preferences.
TEST(UISetupUI, ChangesAreAppliedAndSavedAtOnce) {
  TempDir home;
  TempDir after;
  {
    Start s(home.path());
    ASSERT_TRUE(s.booted);
    ASSERT_EQ(s.hero().userData.setupSound, 1);
    ASSERT_FALSE(gameRoot::inst->fps->showFps);
    s.open();
    s.click(3);   // sound off
    s.click(6);   // vibration off
    s.click(15);  // fog on
    s.click(12);  // frame counter on
    s.click(18);  // music off
    EXPECT_FLOAT_EQ(Start::mainDecibels(), -80);
    EXPECT_FLOAT_EQ(Start::musicDecibels(), -80);
    EXPECT_TRUE(gameRoot::inst->fps->showFps);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(CSoundManager::kMainVolKey, -1), 0);
    copyFolder(home.path(), after.path());
  }
  Start s(after.path());
  ASSERT_TRUE(s.booted);
  const UserData& u = s.hero().userData;
  EXPECT_EQ(u.setupSound, 0);
  EXPECT_EQ(u.setupVibrate, 0);
  EXPECT_EQ(u.setupFog, 1);
  EXPECT_EQ(u.fpsShow, 1);
  EXPECT_TRUE(gameRoot::inst->fps->showFps);
  EXPECT_FLOAT_EQ(Start::mainDecibels(), -80);
  EXPECT_FLOAT_EQ(CSoundManager::Instance->mainVol, 0);
  EXPECT_FLOAT_EQ(Start::musicDecibels(), -80) << "the music's volume is a preference";
  // With sound off the window offers only to turn it on.
  s.open();
  EXPECT_FALSE(s.shown(3));
  EXPECT_TRUE(s.shown(4));
  EXPECT_FALSE(s.shown(18));
  EXPECT_TRUE(s.shown(19));
  s.click(4);
  EXPECT_FLOAT_EQ(Start::mainDecibels(), 0);
  s.click(19);
  EXPECT_FLOAT_EQ(Start::musicDecibels(), 0);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(CSoundManager::kMusicVolKey, -1), 1);
  // The frame counter's button turns it off again.
  s.click(12);
  EXPECT_FALSE(gameRoot::inst->fps->showFps);
  EXPECT_EQ(u.fpsShow, 0);
}

// The volumes of the three mixers live in the preferences and are applied when the sound
// manager starts, with the music.
TEST(CSoundManagerVolumes, StoredVolumesAreAppliedAtStart) {
  TestEngine t;
  PlayerPrefs::SetFloat(CSoundManager::kMusicVolKey, 0.5f);
  PlayerPrefs::SetFloat(CSoundManager::kSoundVolKey, 2.0f);
  CSoundManager* manager = SoundScene::Build();
  t.step();
  float music = 1, sound = 1;
  manager->musicMixer->GetFloat("musicMasterVol", music);
  manager->soundMixer->GetFloat("soundMasterVol", sound);
  EXPECT_FLOAT_EQ(music, -40);
  EXPECT_FLOAT_EQ(sound, 0) << "a stored volume past 1 is clamped";
  ASSERT_TRUE(manager->musicSource);
  EXPECT_TRUE(manager->musicSource->isPlaying());
  EXPECT_TRUE(manager->musicSource->loop);
}
