// Reading files: only regular files, never past a limit, never blocking on a pipe or device.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/storage/Storage.h"
#include "harness/TempDir.h"

namespace fs = std::filesystem;

TEST(Storage, ReadsOnlyRegularFilesWithinTheLimitAndNamesTheFileOtherwise) {
  TempDir dir;
  std::ofstream(dir.file("ten")) << "0123456789";
  fs::create_directory(dir.file("folder"));
  // Opening a pipe for reading normally blocks until a writer appears, so a reader that opened it
  // without care would hang here.
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
  // The link leads to a device that yields bytes without end and has no useful size, so checking a
  // reported size alone would not stop the read.
  fs::create_symlink("/dev/zero", dir.file("zero"));
  // The limit is inclusive: the ten-byte file is read with a limit of 10 and refused with 9.
  struct Case {
    const char* name;
    size_t limit;
    const char* problem;  // null: read
  } cases[] = {
      {"ten", 10, nullptr},
      {"ten", 9, "larger than 9 bytes"},
      {"folder", 100, "not a regular file"},
      {"pipe", 100, "not a regular file"},
      {"zero", 100, "not a regular file"},
      {"missing", 100, "No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A marker value, so that a failed read that clears or partly fills the output is noticed.
    std::string out = "untouched";
    const std::string problem = Storage::readRegularFile(dir.file(c.name), out, c.limit);
    if (!c.problem) {
      EXPECT_EQ(problem, "");
      EXPECT_EQ(out, "0123456789");
      continue;
    }
    EXPECT_NE(problem.find(dir.file(c.name)), std::string::npos) << problem;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    EXPECT_EQ(out, "untouched");
  }
}
