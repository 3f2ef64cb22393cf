#pragma once
// Kills a process that saves the player's record in a loop, again and again, at random moments,
// and checks after each kill that the save file loads as one of the records that were written.
// Used by the save file's test (a few hundred kills) and by the soak program (many more).
#include <cstdint>
#include <string>

struct SaveCrashResult {
  int rounds = 0;
  /// Empty when every kill left a complete record; else what was found, and in which round.
  std::string failure;
};

/// Runs `rounds` kills against the save file at `path` (created if missing).
SaveCrashResult runSaveCrashLoop(const std::string& path, int rounds, uint32_t seed);
