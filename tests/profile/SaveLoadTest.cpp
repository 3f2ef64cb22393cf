// What the game does with the save file it finds at start.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "profile/CChangeStr.h"
#include "profile/SaveFile.h"
#include "tests/profile/ProfileWorld.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> badCopies(const ProfileWorld& world) {
  std::vector<std::string> found;
  for (const auto& entry : fs::directory_iterator(world.dataDir().path()))
    if (entry.path().filename().string().rfind("ud.dat.bad-", 0) == 0)
      found.push_back(entry.path().string());
  return found;
}

std::string savedBytes(const std::string& path) {
  std::string out;
  Storage::readFile(path, out);
  return out;
}

std::string otherMask(const std::string& text) {
  std::string out = text;
  for (char& c : out) c = static_cast<char>(c ^ 0x21);
  return out;
}
}  // namespace

TEST(SaveLoad, FilesTheGameCannotLoadGiveAFreshRecordAndAreKeptAside) {
  const std::string good = R"({"diamond":555,"nowLv":2,"mapLuckDict":{"1":2,"2":1}})";
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"truncated", CChangeStr::jja(good.substr(0, good.size() - 9))},
      {"another mask", otherMask(good)},
      {"not scrambled", good},
      {"JSON null", CChangeStr::jja("null")},
      {"nested 100,000 deep",
       CChangeStr::jja("{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}")},
      {"an unknown key nested 9 deep", CChangeStr::jja(R"({"diamond":5,"x":[[[[[[[[]]]]]]]]})")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileWorld world;
    std::ofstream(world.savePath(), std::ios::binary) << c.bytes;
    LogCapture log;
    world.boot();
    EXPECT_TRUE(log.contains("InitNetLinging for repair"));
    EXPECT_EQ(world.hero().userData.diamond, 100);
    EXPECT_EQ(world.events("NewPlayer").size(), 1u);
    EXPECT_TRUE(badCopies(world).empty());  // nothing is moved before the first save
    world.root().saveData();
    const auto kept = badCopies(world);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0], world.savePath() + ".bad-20260310-100000");
    EXPECT_EQ(savedBytes(kept[0]), c.bytes);
    EXPECT_TRUE(log.contains("kept the unreadable save"));
    world.boot();
    EXPECT_EQ(world.hero().userData.diamond, 100);
    EXPECT_EQ(world.events("NewPlayer").size(), 1u);  // the fresh record was saved and loaded
  }
}

// A save that is no regular file or is too big is refused at once (never blocking), named in
// the log, and moved aside at the first save.
TEST(SaveLoad, ASaveThatIsAPipeADeviceOrTooBigIsRefusedAndKeptAside) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* problem;
  } cases[] = {
      {"pipe", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, "not a regular file"},
      {"/dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       "not a regular file"},
      {"too big",
       [](const std::string& p) {
         std::ofstream(p) << CChangeStr::jja("{\"diamond\":5,\"x\":\"" +
                                             std::string(SaveFile::kMaxBytes, 'a') + "\"}");
       },
       "larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileWorld world;
    c.make(world.savePath());
    LogCapture log;
    world.boot();
    EXPECT_EQ(world.root().bootState, BootState::Finished);
    EXPECT_EQ(world.hero().userData.diamond, 100);
    EXPECT_TRUE(log.contains(world.savePath() + ": " + c.problem));
    world.root().saveData();
    EXPECT_EQ(badCopies(world).size(), 1u);
    world.boot();
    EXPECT_TRUE(world.events("NewPlayer").size() == 1u);
  }
}

// A damaged ud.dat does not cost the player the progress of the save before it.
TEST(SaveLoad, ADamagedSaveGivesWayToThePreviousOne) {
  ProfileWorld world;
  world.boot();
  world.hero().addDiamond(5, "lookvideo");
  world.root().saveData();
  world.hero().addDiamond(7, "lookvideo");
  world.root().saveData();
  std::ofstream(world.savePath(), std::ios::binary) << CChangeStr::jja(R"({"diamond":)");
  LogCapture log;
  world.boot();
  EXPECT_EQ(world.hero().userData.diamond, 105);
  EXPECT_TRUE(log.contains("loaded the previous save " + world.savePath() + ".bak"));
  EXPECT_EQ(world.events("NewPlayer").size(), 1u) << "only the first start was a new player";
  world.root().saveData();
  EXPECT_EQ(badCopies(world).size(), 1u);
}

TEST(SaveLoad, UnknownAndMissingKeysLoadAndUnknownOnesAreDroppedAtTheNextSave) {
  ProfileWorld world;
  // The gift balls are owned already, so the day's gift puts no ball in use (which would end the
  // trial that the missing marker reads as).
  std::ofstream(world.savePath(), std::ios::binary)
      << CChangeStr::jja(R"({"diamond":555,"petName":"rex","mapLuckDict":{"1":2,"2":1},"isNew":0,)"
                         R"("szLuckButtleList":[0,18,19,20],)"
                         R"("trackName":"[[[[[[[[[[\"{{{{{{{{{{"})");
  world.boot();
  const UserData& u = world.hero().userData;
  EXPECT_EQ(u.diamond, 555);
  EXPECT_EQ(u.nowLv, 2);
  EXPECT_EQ(u.nNowTryButtleId, 0);                   // missing: read as 0, a trial in progress
  EXPECT_EQ(u.trackName, "[[[[[[[[[[\"{{{{{{{{{{");  // brackets in texts are no nesting
  EXPECT_TRUE(world.events("NewPlayer").empty());
  world.root().saveData();
  EXPECT_TRUE(badCopies(world).empty());
  std::string text;
  SaveFile(world.savePath()).read(text);
  EXPECT_EQ(text.find("petName"), std::string::npos);
  EXPECT_NE(text.find(R"("diamond":555)"), std::string::npos);
}

TEST(SaveLoad, AFailedSaveKeepsTheRecordAndTheNextSaveWritesIt) {
  ProfileWorld world;
  world.boot();
  world.root().saveData();
  Storage::setFaultHook([](const char*) { return ENOSPC; });  // the disk is full
  world.hero().addDiamond(11, "lookvideo");
  LogCapture log;
  EXPECT_FALSE(world.root().saveData());
  EXPECT_EQ(log.errors().size(), 1u);
  Storage::setFaultHook({});
  EXPECT_TRUE(world.root().saveData());
  world.boot();
  EXPECT_EQ(world.hero().userData.diamond, 111);
}
