/*
 * Forks a child that saves numbered records to one file without end, kills it with SIGKILL and
 * then loads the file in the parent. A byte sent through a pipe after a successful save tells the
 * parent the lowest record number it may find. The number found starts the next round, so the
 * numbers keep rising until a round fails or the rounds are done.
 */
#include "harness/SaveCrashLoop.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "profile/SaveFile.h"
#include "profile/UserData.h"

namespace {
const DateTime kSaveTime = DateTime::fromParts(2026, 12, 22, 23, 5, 9, DateTime::Kind::Local);

// Record number n of a saving loop; sizes vary so that a torn file could not pass for another.
std::string recordNumber(int n) {
  UserData u;
  u.diamond = n;
  for (int id = 1; id <= n % 40; ++id) u.mapLuckDict[id] = id % 3;
  u.GuanKaDicts[n % 7 + 1] = LevelData{n * 3, n % 60};
  return u.toJson();
}

[[noreturn]] void saveForever(const std::string& path, int from, int ackFd) {
  SaveFile file(path);
  for (int n = from;; ++n) {
    if (file.write(recordNumber(n), kSaveTime) && ::write(ackFd, "s", 1) != 1) _exit(1);
  }
}

// One kill: the child finishes `wanted` saves, then dies somewhere in a later one. Returns the
// record number the file holds, or -1 with `failure` set.
int killOnce(const std::string& path, int last, std::mt19937& rng, std::string& failure) {
  int acks[2];
  if (pipe(acks) != 0) return failure = "pipe failed", -1;
  const pid_t child = fork();
  if (child < 0) return failure = "fork failed", -1;
  if (child == 0) {
    close(acks[0]);
    saveForever(path, last + 1, acks[1]);
  }
  // Without this the parent itself would hold a write end, and read would block instead of ending
  // when the child dies early.
  close(acks[1]);
  const int wanted = static_cast<int>(rng() % 3) + 1;
  char ack;
  int acked = 0;
  while (acked < wanted && ::read(acks[0], &ack, 1) == 1) ++acked;
  volatile uint32_t spun = 0;
  for (uint32_t spin = rng() % 200000; spin > 0; --spin) spun = spun + 1;
  kill(child, SIGKILL);
  // Reaping the child first means no save is still running when the file is read.
  waitpid(child, nullptr, 0);
  close(acks[0]);
  if (acked < wanted) return failure = "the saving child stopped by itself", -1;

  std::string text;
  if (SaveFile(path).load(text) != SaveFile::ReadStatus::Ok)
    return failure = "no readable file", -1;
  const auto record = UserData::fromJson(text);
  if (!record) return failure = "the file does not load: " + text, -1;
  // With last 10 and 2 acknowledged saves the number must be 12 or more; the text is rebuilt from
  // it and must match exactly.
  if (record->diamond < last + wanted || text != recordNumber(record->diamond))
    return failure = "not a record that was written: " + text, -1;
  return record->diamond;
}
}  // namespace

SaveCrashResult runSaveCrashLoop(const std::string& path, int rounds, uint32_t seed) {
  SaveCrashResult result;
  std::mt19937 rng(seed);
  int last = 0;
  for (; result.rounds < rounds; ++result.rounds) {
    last = killOnce(path, last, rng, result.failure);
    if (last < 0) {
      result.failure = "round " + std::to_string(result.rounds) + ": " + result.failure;
      break;
    }
  }
  return result;
}
