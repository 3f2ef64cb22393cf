#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/Storage.h"
#include "profile/CChangeStr.h"
#include "profile/SaveFile.h"
#include "tests/support/LogCapture.h"
#include "harness/SaveCrashLoop.h"
#include "harness/TempDir.h"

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

// A save killed at any moment leaves the previous or the new complete file, never a torn one.
TEST(SaveFile, KilledMidSaveTheFileStillLoadsAsOneOfTheWrittenRecords) {
  TempDir dir;
  const SaveCrashResult result = runSaveCrashLoop(dir.file("ud.dat"), 200, 20261222);
  EXPECT_EQ(result.failure, "");
  EXPECT_EQ(result.rounds, 200);
}
