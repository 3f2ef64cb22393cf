// When the game root saves the player's record, and what it hands the player while running.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/time/Time.h"
#include "profile/SaveFile.h"
#include "tests/profile/ProfileWorld.h"

namespace fs = std::filesystem;

TEST(gameRootSave, TheTimerSavesInTheLobbyOnlyAndFocusLossSavesAtOnce) {
  ProfileWorld world;
  gameRoot& root = world.boot();
  world.engine().stepUntil([&] { return Time::time() >= 119.5f; }, 200);
  EXPECT_FALSE(fs::exists(world.savePath()));
  world.engine().stepUntil([&] { return fs::exists(world.savePath()); }, 10);
  EXPECT_GT(root.saveTimeout, 120.0f);
  EXPECT_LT(root.saveTimeout, 120.1f);
  const float firstSave = root.saveTimeout;
  world.engine().advance(5);
  EXPECT_EQ(root.saveTimeout, firstSave);  // exactly one save

  // Ten minutes in a level: no timed save.
  world.hero().GameStart(1);
  world.engine().advance(600);
  EXPECT_EQ(root.saveTimeout, firstSave);
  world.hero().addDiamond(9, "lookvideo");
  world.engine().platform().setFocus(false);
  world.engine().step();
  EXPECT_GT(root.saveTimeout, firstSave);
  std::string text;
  SaveFile(world.savePath()).read(text);
  EXPECT_EQ(UserData::fromJson(text)->diamond, 109);
  EXPECT_EQ(UserData::fromJson(text)->lv, 1);

  // Back in the lobby the timer runs from the last save.
  const float focusSave = root.saveTimeout;
  world.hero().InGameing(false);
  world.engine().step();
  EXPECT_EQ(root.saveTimeout, focusSave);
  world.engine().advance(121);
  EXPECT_GT(root.saveTimeout, focusSave + 120);
}

TEST(gameRootSave, PausingStoresTheOnlineSecondsAndFrameRatesReachThePlayer) {
  ProfileWorld world;
  gameRoot& root = world.boot();
  world.engine().advance(3);
  EXPECT_GT(world.hero().userCom.fpslobbyCount, 3);  // a sample every half second
  EXPECT_NEAR(world.hero().userCom.fpsLobbyGet(), 60, 1);
  world.engine().advance(3);  // the averages are cleared 5 s after the login
  EXPECT_LT(world.hero().userCom.fpslobbyCount, 4);

  world.clearAnalytics();
  world.engine().platform().setPaused(true);
  world.engine().step();
  EXPECT_EQ(world.hero().userData.onlineSec, static_cast<int>(root.onlineTime));
  EXPECT_EQ(world.hero().userData.onlineSec, 6);
  ASSERT_EQ(world.analytics("user").size(), 1u);
  EXPECT_EQ(world.analytics("user")[0]["data"].dump(), R"({"onlinetime":6})");
}
