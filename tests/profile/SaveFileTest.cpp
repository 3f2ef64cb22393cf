#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/storage/Storage.h"
#include "profile/CChangeStr.h"
#include "profile/SaveFile.h"
#include "profile/UserData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {
const DateTime kNow = DateTime::fromParts(2026, 12, 22, 23, 5, 9, DateTime::Kind::Local);

std::string fileBytes(const std::string& path) {
  std::string out;
  Storage::readFile(path, out);
  return out;
}

std::vector<std::string> badCopies(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("ud.dat.bad-", 0) == 0) names.push_back(name);
  }
  return names;
}
}  // namespace

TEST(SaveFile, WritesScrambledTextThatReadsBack) {
  TempDir dir;
  SaveFile file(dir.file("ud.dat"));
  std::string text;
  EXPECT_EQ(file.read(text), SaveFile::ReadStatus::Missing);
  ASSERT_TRUE(file.write(R"({"diamond":100})", kNow));
  EXPECT_EQ(fileBytes(file.path()), CChangeStr::jja(R"({"diamond":100})"));
  EXPECT_EQ(file.read(text), SaveFile::ReadStatus::Ok);
  EXPECT_EQ(text, R"({"diamond":100})");
  EXPECT_FALSE(fs::exists(file.path() + ".tmp"));
  EXPECT_TRUE(badCopies(dir).empty());
}

TEST(SaveFile, AnUnloadableFileIsKeptBeforeTheFirstSaveOverIt) {
  TempDir dir;
  SaveFile file(dir.file("ud.dat"));
  std::ofstream(file.path()) << "torn";
  std::string text;
  ASSERT_EQ(file.read(text), SaveFile::ReadStatus::Ok);
  file.markUnparsable();
  LogCapture log;
  ASSERT_TRUE(file.write("{}", kNow));
  ASSERT_EQ(badCopies(dir), std::vector<std::string>{"ud.dat.bad-20261222-230509"});
  EXPECT_EQ(fileBytes(dir.file("ud.dat.bad-20261222-230509")), "torn");
  EXPECT_TRUE(log.contains("ud.dat.bad-20261222-230509"));
  // Only the first save moves it; later ones simply replace the new file.
  ASSERT_TRUE(file.write("{}", kNow));
  EXPECT_EQ(badCopies(dir).size(), 1u);
}

TEST(SaveFile, AnUnreadableFileIsKeptAndASecondOneDoesNotOverwriteTheFirstCopy) {
  TempDir dir;
  fs::create_directory(dir.file("ud.dat.bad-20261222-230509"));
  SaveFile file(dir.file("ud.dat"));
  fs::create_directory(file.path());  // exists, but no file can be read there
  std::string text;
  EXPECT_EQ(file.read(text), SaveFile::ReadStatus::Unreadable);
  ASSERT_TRUE(file.write("{}", kNow));
  EXPECT_TRUE(fs::is_directory(dir.file("ud.dat.bad-20261222-230509-2")));
  EXPECT_EQ(file.read(text), SaveFile::ReadStatus::Ok);
}

TEST(SaveFile, AFailedWriteIsLoggedAndKeepsTheOldFile) {
  TempDir dir;
  SaveFile file(dir.file("ud.dat"));
  ASSERT_TRUE(file.write("old", kNow));
  // A folder in the temporary file's place makes the write fail like a full disk would.
  fs::create_directory(file.path() + ".tmp");
  LogCapture log;
  EXPECT_FALSE(file.write("new", kNow));
  EXPECT_EQ(log.errors().size(), 1u);
  EXPECT_TRUE(log.contains(file.path()));
  std::string text;
  ASSERT_EQ(file.read(text), SaveFile::ReadStatus::Ok);
  EXPECT_EQ(text, "old");
  fs::remove(file.path() + ".tmp");
  EXPECT_TRUE(file.write("new", kNow));
}

namespace {
// Record number n of a saving loop; sizes vary so that a torn file could not pass for another.
std::string recordNumber(int n) {
  UserData u;
  u.diamond = n;
  for (int id = 1; id <= n % 40; ++id) u.mapLuckDict[id] = id % 3;
  u.GuanKaDicts[n % 7 + 1] = LevelData{n * 3, n % 60};
  return u.toJson();
}
}  // namespace

// A save killed at any moment leaves the previous or the new complete file, never a torn one.
TEST(SaveFile, KilledMidSaveTheFileStillLoadsAsOneOfTheWrittenRecords) {
  TempDir dir;
  const std::string path = dir.file("ud.dat");
  std::mt19937 rng(20261222);
  int last = 0;
  for (int round = 0; round < 200; ++round) {
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(acks[0]);
      SaveFile file(path);
      for (int n = last + 1;; ++n) {
        if (file.write(recordNumber(n), kNow) && ::write(acks[1], "s", 1) != 1) _exit(1);
      }
    }
    close(acks[1]);
    // Let it finish a few saves, then kill it at a random point of a later one.
    const int wanted = static_cast<int>(rng() % 3) + 1;
    char ack;
    for (int i = 0; i < wanted; ++i) ASSERT_EQ(::read(acks[0], &ack, 1), 1);
    volatile uint32_t spun = 0;
    for (uint32_t spin = rng() % 200000; spin > 0; --spin) spun = spun + 1;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    std::string text;
    ASSERT_EQ(SaveFile(path).read(text), SaveFile::ReadStatus::Ok) << "round " << round;
    const auto record = UserData::fromJson(text);
    ASSERT_TRUE(record) << "round " << round << ": " << text;
    ASSERT_GE(record->diamond, last + wanted);
    ASSERT_EQ(text, recordNumber(record->diamond)) << "round " << round;
    last = record->diamond;
  }
}
