// Soak for the save file: many more kills of a saving process than the test makes.
//   soak_save [ROUNDS] [SEED]   (defaults 5000 and 1)
#include <cstdlib>
#include <iostream>

#include "harness/SaveCrashLoop.h"
#include "harness/TempDir.h"

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 5000;
  const auto seed = static_cast<uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
  if (rounds <= 0) {
    std::cerr << "usage: soak_save [ROUNDS] [SEED]\n";
    return 2;
  }
  TempDir dir;
  const SaveCrashResult result = runSaveCrashLoop(dir.file("ud.dat"), rounds, seed);
  if (!result.failure.empty()) {
    std::cerr << "soak_save: " << result.failure << '\n';
    return 1;
  }
  std::cout << "soak_save: " << result.rounds << " kills, every file complete\n";
  return 0;
}
