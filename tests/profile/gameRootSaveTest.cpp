// When the game root saves the player's record, and what it hands the player while running.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <functional>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "profile/SaveFile.h"
#include "tests/profile/ProfileWorld.h"

namespace fs = std::filesystem;

namespace {
int savedDiamonds(const ProfileWorld& world) {
  std::string text;
  if (SaveFile(world.savePath()).read(text) != SaveFile::ReadStatus::Ok) return -1;
  const auto record = UserData::fromJson(text);
  return record ? record->diamond : -2;
}

// Sends a signal to the process from inside a frame, as a signal arriving mid-loop would.
class RaiseInFrame : public Behaviour<RaiseInFrame> {
 public:
  int signal = 0;
  void Update() override {
    if (signal != 0) raise(std::exchange(signal, 0));
  }
};
}  // namespace

TEST(gameRootSave, TheTimerSavesEveryTwoMinutesWhenTheRecordChangedAndFocusLossAtOnce) {
  ProfileWorld world;
  gameRoot& root = world.boot();
  world.engine().stepUntil([&] { return Time::time() >= 119.5f; }, 200);
  EXPECT_FALSE(fs::exists(world.savePath()));
  world.engine().stepUntil([&] { return fs::exists(world.savePath()); }, 10);
  EXPECT_GT(root.saveTimeout, 120.0f);
  EXPECT_LT(root.saveTimeout, 120.1f);

  // Nothing changed: the timer writes nothing.
  fs::remove(world.savePath());
  world.engine().advance(250);
  EXPECT_FALSE(fs::exists(world.savePath()));

  // A change made in a level is saved by the timer while the level goes on.
  world.hero().GameStart(1);
  world.hero().addDiamond(9, "lookvideo");
  world.engine().stepUntil([&] { return fs::exists(world.savePath()); }, 121);
  EXPECT_EQ(savedDiamonds(world), 109);
  EXPECT_TRUE(world.hero().InGameing());

  fs::remove(world.savePath());
  world.engine().platform().setFocus(false);
  world.engine().step();
  EXPECT_EQ(savedDiamonds(world), 109);
}

TEST(gameRootSave, EveryWayOutOfTheFrameLoopSavesTheRecord) {
  struct Case {
    const char* name;
    std::function<void(ProfileWorld&, RaiseInFrame&)> quit;
  } cases[] = {
      {"window closed",
       [](ProfileWorld& w, RaiseInFrame&) { w.engine().platform().requestQuit(); }},
      {"Application::Quit", [](ProfileWorld&, RaiseInFrame&) { Application::Quit(); }},
      {"SIGTERM", [](ProfileWorld&, RaiseInFrame& r) { r.signal = SIGTERM; }},
      {"SIGINT", [](ProfileWorld&, RaiseInFrame& r) { r.signal = SIGINT; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileWorld world;
    world.boot();
    world.hero().addDiamond(7, "lookvideo");
    auto raiser = GameObject::Create("raiser")->AddComponent<RaiseInFrame>();
    c.quit(world, *raiser);
    EXPECT_EQ(world.engine().engine().run(), 0);
    EXPECT_EQ(savedDiamonds(world), 107);
  }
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
