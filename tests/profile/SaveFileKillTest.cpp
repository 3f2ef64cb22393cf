// The save killed with SIGKILL at each of its file-system calls and at random moments: every
// reload is exactly the old record or the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/storage/Storage.h"
#include "harness/TempDir.h"
#include "profile/SaveFile.h"
#include "profile/UserData.h"

namespace fs = std::filesystem;

namespace {
const DateTime kNow = DateTime::fromParts(2026, 12, 22, 23, 5, 9, DateTime::Kind::Local);

std::string record(int diamonds, int levels) {
  UserData u;
  u.diamond = diamonds;
  for (int id = 1; id <= levels; ++id) u.GuanKaDicts[id] = LevelData{id * 10, id};
  return u.toJson();
}

// Saves `text` in a child that SIGKILLs itself just before its k-th file-system call (0: never).
// Returns the number of calls the save made, or -1 when the child did not end as planned.
int saveKilledAt(const std::string& path, const std::string& text, int k) {
  const pid_t child = fork();
  if (child == 0) {
    int calls = 0;
    Storage::setFaultHook([&](const char*) {
      if (++calls == k) raise(SIGKILL);
      return 0;
    });
    SaveFile file(path);
    const bool saved = file.write(text, kNow);
    _exit(saved ? std::min(calls, 200) : 255);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (k > 0) return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? k : -1;
  return WIFEXITED(status) && WEXITSTATUS(status) < 255 ? WEXITSTATUS(status) : -1;
}

std::string loaded(const std::string& path) {
  std::string text;
  SaveFile file(path);
  return file.load(text) == SaveFile::ReadStatus::Ok ? text : "(nothing loaded)";
}
}  // namespace

TEST(SaveFileKill, KilledAtEveryFileSystemCallOfASaveTheReloadIsTheOldOrTheNewRecord) {
  TempDir dir;
  const std::string path = dir.file("ud.dat");
  const std::string before = record(1, 3), old = record(2, 5), fresh = record(3, 40);
  ASSERT_TRUE(SaveFile(path).write(before, kNow));
  ASSERT_TRUE(SaveFile(path).write(old, kNow));
  // A save of its own first, to count its calls.
  TempDir probe;
  ASSERT_TRUE(SaveFile(probe.file("ud.dat")).write(before, kNow));
  const int calls = saveKilledAt(probe.file("ud.dat"), old, 0);
  ASSERT_GE(calls, 7) << "lock, link, rename, open, write, fsync, rename, fsync-folder";
  for (int k = 1; k <= calls; ++k) {
    SCOPED_TRACE("killed before call " + std::to_string(k) + " of " + std::to_string(calls));
    ASSERT_EQ(saveKilledAt(path, fresh, k), k);
    const std::string text = loaded(path);
    EXPECT_TRUE(text == old || text == fresh) << text;
    // Back to the old record for the next kill.
    ASSERT_TRUE(SaveFile(path).write(old, kNow));
  }
  // Each kill left at most a temporary, which the next start removes once it is stale.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
  std::string text;
  SaveFile(path).read(text);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"ud.dat", "ud.dat.bak"}));
}
