// The level simulator, run as a level maker would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "harness/TempDir.h"

namespace {
struct SimRun {
  int status;
  std::vector<nlohmann::json> lines;
  std::string text;
};

SimRun runSim(const std::string& args) {
  const std::string command =
      std::string(BV_BUILD_DIR) + "/tools/brickvolley-sim " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  SimRun run{0, {}, {}};
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) run.text.append(buf, n);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  size_t at = 0;
  while (at < run.text.size()) {
    const size_t end = run.text.find('\n', at);
    run.lines.push_back(nlohmann::json::parse(run.text.substr(at, end - at)));
    at = end == std::string::npos ? run.text.size() : end + 1;
  }
  return run;
}
}  // namespace

TEST(BrickvolleySim, PlaysALevelToItsEndPrintsEachVolleyAndSavesTheRecord) {
  TempDir data;
  const std::string args = "--assets " + std::string(BV_SOURCE_ASSETS) + " --data " + data.path() +
                           " --level 1 --seed 5 --aim 0,200,90," +
                           std::string("0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
  const SimRun run = runSim(args);
  ASSERT_EQ(run.status, 0) << run.text;
  ASSERT_GE(run.lines.size(), 4u);
  EXPECT_EQ(run.lines[0]["volley"], 1);
  EXPECT_EQ(run.lines[0]["balls"], 3);
  EXPECT_EQ(run.lines[0]["angle"], 0.0);
  EXPECT_NEAR(run.lines[1]["angle"].get<double>(), 340, 0.05) << "200 is clamped to 340";
  EXPECT_NEAR(run.lines[2]["angle"].get<double>(), 85, 0.05) << "90 is clamped to 85";
  const nlohmann::json& last = run.lines.back();
  EXPECT_EQ(last["result"], "lost");
  EXPECT_EQ(last["stars"], 0) << "a lost level earns no stars, whatever its score";
  EXPECT_EQ(last["volleys"], static_cast<int>(run.lines.size()) - 1);
  EXPECT_EQ(run.lines[run.lines.size() - 2]["state"], "lost");
  EXPECT_TRUE(std::filesystem::exists(data.file("ud.dat"))) << "the record was saved";
  EXPECT_EQ(runSim(args).text, run.text) << "the same seed gives the same run";
}

TEST(BrickvolleySim, BadArgumentsAndUnreadableLevelsFail) {
  TempDir data;
  const std::string base = "--assets " + std::string(BV_SOURCE_ASSETS) + " --data " + data.path();
  EXPECT_EQ(runSim(base + " --level x --aim 0").status, 2);
  EXPECT_EQ(runSim(base + " --level 1").status, 2);
  EXPECT_EQ(runSim(base + " --level 1 --aim 0,y").status, 2);
  EXPECT_EQ(runSim(base + " --level 1 --aim 0 --bogus 1").status, 2);
  EXPECT_EQ(runSim(base + " --level 999 --aim 0").status, 1);
  EXPECT_EQ(runSim("--assets /nonexistent --data " + data.path() + " --level 1 --aim 0").status, 1);
}
