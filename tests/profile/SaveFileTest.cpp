/*
 * Drives SaveFile against real files in temporary folders and compares what lands on disk with
 * what comes back. Text is scrambled by CChangeStr::jja on its way to ud.dat; read hands back the
 * stored text, while load also falls back to the .bak copy when the main file cannot be used. The
 * hook set through Storage::setFaultHook is shared state that sees the names of file-system calls
 * and can make them fail, so tests that install one remove it before reading results. The last two
 * tests cover saves by several processes and saves that are killed.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "engine/storage/Storage.h"
#include "harness/SaveCrashLoop.h"
#include "harness/TempDir.h"
#include "profile/CChangeStr.h"
#include "profile/SaveFile.h"
#include "profile/UserData.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;

namespace {
// Fixed so that the names of set-aside copies are predictable: 23:05:09 on 22 December 2026 gives
// the suffix 20261222-230509.
const DateTime kSavedAt = DateTime::fromParts(2026, 12, 22, 23, 5, 9, DateTime::Kind::Local);

// Returns the bytes still scrambled, so a test can check the disk format without going through
// SaveFile. The result of readFile is dropped, so a failed read shows up only as a mismatch in the
// caller's comparison.
std::string fileBytes(const std::string& path) {
  std::string out;
  Storage::readFile(path, out);
  return out;
}

// Matches by name prefix and counts folders too, since what gets set aside may itself be a folder.
// Directory order is unspecified, so comparing the whole list is reliable only when at most one
// copy is expected.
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
  ASSERT_TRUE(file.write(R"({"diamond":100})", kSavedAt));
  EXPECT_EQ(fileBytes(file.path()), CChangeStr::jja(R"({"diamond":100})"));
  EXPECT_EQ(file.read(text), SaveFile::ReadStatus::Ok);
  EXPECT_EQ(text, R"({"diamond":100})");
  EXPECT_TRUE(badCopies(dir).empty());
}

TEST(SaveFile, AnUnloadableFileIsKeptBeforeTheFirstSaveOverIt) {
  TempDir dir;
  SaveFile file(dir.file("ud.dat"));
  std::ofstream(file.path()) << "torn";
  std::string text;
  // Ok means only that the bytes could be read; "torn" is no record, and read does not notice. A
  // caller that fails to parse the text has to call markUnparsable, which makes the next write set
  // the file aside instead of replacing it.
  ASSERT_EQ(file.read(text), SaveFile::ReadStatus::Ok);
  file.markUnparsable();
  LogCapture log;
  ASSERT_TRUE(file.write("{}", kSavedAt));
  ASSERT_EQ(badCopies(dir), std::vector<std::string>{"ud.dat.bad-20261222-230509"});
  EXPECT_EQ(fileBytes(dir.file("ud.dat.bad-20261222-230509")), "torn");
  EXPECT_TRUE(log.contains("ud.dat.bad-20261222-230509"));
  // Only the first save moves it; later ones simply replace the new file.
  ASSERT_TRUE(file.write("{}", kSavedAt));
  EXPECT_EQ(badCopies(dir).size(), 1u);
}

TEST(SaveFile, AnUnreadableFileIsKeptAndASecondOneDoesNotOverwriteTheFirstCopy) {
  TempDir dir;
  // Occupies the name the copy would normally get, which forces write to pick the one ending in
  // -2.
  fs::create_directory(dir.file("ud.dat.bad-20261222-230509"));
  SaveFile file(dir.file("ud.dat"));
  fs::create_directory(file.path());  // exists, but no file can be read there
  std::string text;
  EXPECT_EQ(file.read(text), SaveFile::ReadStatus::Unreadable);
  ASSERT_TRUE(file.write("{}", kSavedAt));
  EXPECT_TRUE(fs::is_directory(dir.file("ud.dat.bad-20261222-230509-2")));
  EXPECT_EQ(file.read(text), SaveFile::ReadStatus::Ok);
}

// A full disk or a read-only folder: the old file stays, the log says why, the next save works.
TEST(SaveFile, AFailedWriteIsLoggedAndKeepsTheOldFile) {
  struct Case {
    const char* call;
    int error;
    const char* logged;
  } cases[] = {
      {"write", ENOSPC, "No space left on device"},
      {"open", EROFS, "Read-only file system"},
      {"rename", EACCES, "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    TempDir dir;
    SaveFile file(dir.file("ud.dat"));
    ASSERT_TRUE(file.write("old", kSavedAt));
    // A nonzero return is the errno the chosen call fails with; zero lets a call go ahead, so only
    // one step of the save breaks in each case.
    Storage::setFaultHook(
        [&](const char* call) { return std::string(call) == c.call ? c.error : 0; });
    LogCapture log;
    EXPECT_FALSE(file.write("new", kSavedAt));
    Storage::setFaultHook({});
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.contains(file.path()));
    EXPECT_TRUE(log.contains(c.logged)) << log.errors()[0];
    std::string text;
    ASSERT_EQ(file.read(text), SaveFile::ReadStatus::Ok);
    EXPECT_EQ(text, "old");
    for (const auto& entry : fs::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
          << "no temporary left";
    EXPECT_TRUE(file.write("new", kSavedAt));
  }
}

TEST(SaveFile, TemporariesHaveNamesOfTheirOwnAndStrayOnesAreRemovedAtStart) {
  TempDir dir;
  SaveFile file(dir.file("ud.dat"));
  std::ofstream(dir.file("ud.dat.tmp-old123")) << "torn";
  // Dated back an hour so that it counts as stale; the second planted file keeps its current time
  // and must survive.
  fs::last_write_time(dir.file("ud.dat.tmp-old123"),
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  std::ofstream(dir.file("ud.dat.tmp-new123")) << "being written";
  std::vector<std::string> temporaries;
  Storage::setFaultHook([&](const char* call) {
    // At a rename the temporary is still in the folder under its own name, so listing the folder
    // here catches it.
    if (std::string(call) == "rename")
      for (const auto& entry : fs::directory_iterator(dir.path()))
        temporaries.push_back(entry.path().filename().string());
    return 0;
  });
  ASSERT_TRUE(file.write("one", kSavedAt));
  ASSERT_TRUE(file.write("two", kSavedAt));
  Storage::setFaultHook({});
  std::string text;
  ASSERT_EQ(file.read(text), SaveFile::ReadStatus::Ok);
  EXPECT_FALSE(fs::exists(dir.file("ud.dat.tmp-old123")));
  EXPECT_TRUE(fs::exists(dir.file("ud.dat.tmp-new123"))) << "a writer may still be at work";
  // One save can rename more than once and so record the same temporary again; the set folds such
  // repeats. Names containing 123 are the two planted files.
  std::set<std::string> own;
  for (const std::string& name : temporaries)
    if (name.rfind("ud.dat.tmp-", 0) == 0 && name.find("123") == std::string::npos)
      own.insert(name);
  EXPECT_EQ(own.size(), 2u) << "each write had a temporary name of its own";
}

TEST(SaveFile, ThePreviousSaveIsKeptAsBakAndLoadedWhenUdDatCannotBe) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> spoil;  // null: ud.dat stays good
  } cases[] = {
      {"good", nullptr},
      {"torn", [](const std::string& p) { std::ofstream(p) << CChangeStr::jja(R"({"diamond":)"); }},
      {"a folder",
       [](const std::string& p) {
         fs::remove(p);
         fs::create_directory(p);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    SaveFile file(dir.file("ud.dat"));
    ASSERT_TRUE(file.write(R"({"diamond":1})", kSavedAt));
    // The first save has no predecessor, so a backup can appear only from the second one on.
    EXPECT_FALSE(fs::exists(file.backupPath()));
    ASSERT_TRUE(file.write(R"({"diamond":2})", kSavedAt));
    EXPECT_EQ(fileBytes(file.backupPath()), CChangeStr::jja(R"({"diamond":1})"));
    if (c.spoil) c.spoil(file.path());
    LogCapture log;
    // A new object stands for a restart: it carries nothing over from the earlier writes, so load
    // has to discover the damage itself.
    SaveFile reread(file.path());
    std::string text;
    ASSERT_EQ(reread.load(text), SaveFile::ReadStatus::Ok);
    if (!c.spoil) {
      EXPECT_EQ(text, R"({"diamond":2})");
      EXPECT_TRUE(log.contains("loaded " + file.path()));
      continue;
    }
    EXPECT_EQ(text, R"({"diamond":1})");
    EXPECT_TRUE(log.contains("loaded the previous save " + file.backupPath()));
    // The damaged file goes aside; the backup stays the good one.
    ASSERT_TRUE(reread.write(R"({"diamond":3})", kSavedAt));
    EXPECT_TRUE(fs::exists(dir.file("ud.dat.bad-20261222-230509")));
    // An ordinary save turns the current ud.dat into the backup; doing that here would replace
    // record 1 with the damaged content.
    EXPECT_EQ(fileBytes(file.backupPath()), CChangeStr::jja(R"({"diamond":1})"));
    ASSERT_EQ(reread.load(text), SaveFile::ReadStatus::Ok);
    EXPECT_EQ(text, R"({"diamond":3})");
  }
}

// The timer, focus loss and quit can meet: a save asked for inside a save is refused, and
// saves of two processes wait for each other.
TEST(SaveFile, SavesNeverOverlap) {
  TempDir dir;
  SaveFile file(dir.file("ud.dat"));
  LogCapture log;
  // Starts as true so that false afterwards proves the nested save was attempted and refused. The
  // refusal has to come before the nested save reaches its own "write" call, or this hook would
  // call itself again.
  bool inner = true;
  Storage::setFaultHook([&](const char* call) {
    if (std::string(call) == "write") inner = file.write(R"({"diamond":9})", kSavedAt);
    return 0;
  });
  EXPECT_TRUE(file.write(R"({"diamond":1})", kSavedAt));
  Storage::setFaultHook({});
  EXPECT_FALSE(inner);
  EXPECT_TRUE(log.contains("under way"));
  std::string text;
  ASSERT_EQ(file.load(text), SaveFile::ReadStatus::Ok);
  EXPECT_EQ(text, R"({"diamond":1})");

  std::error_code ec;
  TempDir shared(fs::is_directory("/dev/shm", ec) ? "/dev/shm" : "");
  const std::string path = shared.file("ud.dat");
  std::vector<pid_t> writers;
  for (int w = 0; w < 2; ++w) {
    const pid_t child = fork();
    if (child == 0) {
      // Created after the fork, so the writers share the path but no SaveFile object.
      SaveFile own(path);
      // Writer 0 saves 0 to 299 and writer 1 saves 1000 to 1299. Whichever finishes last leaves
      // its final record, hence 299 or 1299 below.
      for (int n = 0; n < 300; ++n)
        if (!own.write(R"({"diamond":)" + std::to_string(w * 1000 + n) + "}", kSavedAt)) _exit(1);
      // Leaves without running destructors, so the child does not clean up the folder and test
      // state it inherited from the parent.
      _exit(0);
    }
    writers.push_back(child);
  }
  for (const pid_t writer : writers) {
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
  }
  ASSERT_EQ(SaveFile(path).load(text), SaveFile::ReadStatus::Ok);
  EXPECT_TRUE(text == R"({"diamond":299})" || text == R"({"diamond":1299})") << text;
  std::string backup;
  ASSERT_TRUE(Storage::readFile(SaveFile(path).backupPath(), backup));
  // Which record the backup holds depends on how the writers interleaved, so the check is only
  // that it parses.
  EXPECT_TRUE(UserData::fromJson(CChangeStr::jje(backup))) << backup;
}

// A save killed at any moment leaves the previous or the new complete file, never a torn one.
// In memory where the system has such a folder: syncing to a disk would make 1,000 kills slow,
// and the syncs themselves are proven call by call in SaveFileKillTest.
TEST(SaveFile, KilledMidSaveTheFileStillLoadsAsOneOfTheWrittenRecords) {
  std::error_code ec;
  TempDir dir(fs::is_directory("/dev/shm", ec) ? "/dev/shm" : "");
  const SaveCrashResult result = runSaveCrashLoop(dir.file("ud.dat"), 1000, 20261222);
  EXPECT_EQ(result.failure, "");
  // Checked as well as the failure text, so that a loop ending early without reporting a failure
  // does not pass.
  EXPECT_EQ(result.rounds, 1000);
}
