// Every seed of the fuzz corpora and every input a fuzzer once broke a reader with goes
// through the same checks the fuzz targets run, in every build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fuzz/MapPlayCheck.h"
#include "fuzz/ReaderChecks.h"
#include "tests/support/LogCapture.h"

namespace {
namespace fs = std::filesystem;

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Runs `check` on every file below `folder`; returns how many there were.
int replay(const ReaderCheck& check, const fs::path& folder) {
  int count = 0;
  if (!fs::is_directory(folder)) return count;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    ++count;
    LogCapture quiet;
    EXPECT_EQ(check.run(readBytes(entry.path())), "") << entry.path();
  }
  return count;
}

class ReaderChecksReplay : public testing::TestWithParam<ReaderCheck> {
 protected:
  // The level check keeps a game for its inputs; later tests in this program build their own.
  static void TearDownTestSuite() { endMapPlayGame(); }
};
}  // namespace

TEST_P(ReaderChecksReplay, SeedsAndFormerCrashesHoldEveryProperty) {
  const ReaderCheck& check = GetParam();
  EXPECT_GT(replay(check, fs::path(BV_FUZZ_CORPUS) / check.name), 0)
      << "a fuzz target without seeds starts blind";
  replay(check, fs::path(BV_FUZZ_CRASHES) / check.name);
}

INSTANTIATE_TEST_SUITE_P(, ReaderChecksReplay, testing::ValuesIn(readerChecks()),
                         [](const testing::TestParamInfo<ReaderCheck>& info) {
                           return std::string(info.param.name);
                         });
