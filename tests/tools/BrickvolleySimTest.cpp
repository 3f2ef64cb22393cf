// The level simulator, run as a level maker would run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "engine/storage/Storage.h"
#include "harness/TempDir.h"

namespace {
// The raw text is kept for checks on how numbers are printed; lines holds those output lines that
// parse as JSON.
struct SimRun {
  int status;
  std::vector<nlohmann::json> lines;
  std::string text;
};

// Stderr is discarded, so messages cannot mix with the JSON lines; a run that does not exit
// normally gets status -1.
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
    // With exceptions off, a line that is not JSON comes back discarded and is skipped. When no
    // newline is left, end is npos and substr stops at the end of the text.
    auto line = nlohmann::json::parse(run.text.substr(at, end - at), nullptr, false);
    if (!line.is_discarded()) run.lines.push_back(std::move(line));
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
  // The result line is the one line that is not a volley, hence the minus one here and the minus
  // two below for the last volley.
  EXPECT_EQ(last["volleys"], static_cast<int>(run.lines.size()) - 1);
  EXPECT_EQ(run.lines[run.lines.size() - 2]["state"], "lost");
  EXPECT_TRUE(std::filesystem::exists(data.file("ud.dat"))) << "the record was saved";
  // The second run starts with the record the first one saved in the data folder, so equal text
  // also shows that this record does not change the output.
  EXPECT_EQ(runSim(args).text, run.text) << "the same seed gives the same run";
}

TEST(BrickvolleySim, AnglesPrintAsGivenAfterTheClamp) {
  TempDir data;
  const SimRun run = runSim("--assets " + std::string(BV_SOURCE_ASSETS) + " --data " + data.path() +
                            " --level 1 --aim 359.9,12.345,100.5");
  ASSERT_EQ(run.status, 0) << run.text;
  // Matched in the raw text together with the comma that follows, so extra digits such as
  // 359.90001 would fail.
  EXPECT_NE(run.text.find(R"("angle":359.9,)"), std::string::npos) << run.text;
  EXPECT_NE(run.text.find(R"("angle":12.345,)"), std::string::npos) << run.text;
  // 79.5 is 180 - 100.5: this aim comes out mirrored to the other side of the vertical.
  EXPECT_NE(run.text.find(R"("angle":79.5,)"), std::string::npos) << run.text;
}

// A level won by striking its reward chest ends as the result window shows it: won, 3 stars.
TEST(BrickvolleySim, AWinThroughTheChestIsReportedAsAWin) {
  // The assets are copied so that a level and the table can be replaced without touching the
  // source tree.
  TempDir assets, data;
  std::filesystem::copy(BV_SOURCE_ASSETS, assets.path(), std::filesystem::copy_options::recursive);
  std::filesystem::copy_file(std::string(BV_TEST_SOURCE) + "/tools/fixtures/chest-level.xml",
                             assets.file("xml/map/gk_map/0012.xml"),
                             std::filesystem::copy_options::overwrite_existing);
  // The fixture's level is a large rainbow board with these star marks.
  const std::string tableFile = assets.file("xml/map/gk_basemap/mapbasedata.xml");
  std::string table;
  ASSERT_TRUE(Storage::readFile(tableFile, table));
  table = std::regex_replace(
      table, std::regex(R"(<level id="12" [^>]*/>)"),
      R"(<level id="12" rainbowmap="1" DoubStars="559850" TriStars="746450" Recommend="0" )"
      R"(RecommendCD="0" Conjuncture="0" ConjunctureTimes="0" AimAngle="0"/>)");
  // writeFileAtomic returns an error text, empty on success.
  ASSERT_EQ(Storage::writeFileAtomic(tableFile, table), "");
  const SimRun run =
      runSim("--assets " + assets.path() + " --data " + data.path() + " --level 12 --aim 0,0");
  ASSERT_EQ(run.status, 0) << run.text;
  // The first volley wins, so the second aim goes unused: one volley line and one result line.
  ASSERT_EQ(run.lines.size(), 2u) << run.text;
  EXPECT_EQ(run.lines[0]["state"], "won");
  EXPECT_EQ(run.lines[1]["result"], "won");
  EXPECT_EQ(run.lines[1]["stars"], 3);
}

TEST(BrickvolleySim, BadArgumentsAreRefusedAndAFailedSaveFails) {
  TempDir data;
  const std::string base = "--assets " + std::string(BV_SOURCE_ASSETS) + " --data " + data.path();
  // The list covers missing, malformed and out-of-range values, an unknown option, and empty
  // entries between or after commas. The shell turns '' into an empty argument.
  for (const char* args :
       {" --level x --aim 0", " --level 1", " --level 1 --aim 0,y", " --level 1 --aim 0 --bogus 1",
        " --level 0 --aim 0", " --level 1 --aim nan", " --level 1 --aim inf",
        " --level 1 --aim 361", " --level 1 --aim -1", " --level 1 --aim ''",
        " --level 1 --aim 0,,5", " --level 1 --aim 5,"})
    EXPECT_EQ(runSim(base + args).status, 2) << args;
  const SimRun help = runSim("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.text.find("--aim"), std::string::npos);
  // A data folder that cannot hold a save: the level is played, the run fails.
  std::ofstream(data.file("not-a-folder")) << "x";
  // Forty-one aims, enough to play the level to a lost result.
  std::string aims = "0";
  for (int i = 0; i < 40; ++i) aims += ",0";
  const SimRun unsaved = runSim("--assets " + std::string(BV_SOURCE_ASSETS) + " --data " +
                                data.file("not-a-folder") + " --level 1 --seed 5 --aim " + aims);
  EXPECT_EQ(unsaved.lines.back()["result"], "lost");
  // Losing does not cause this 1: the lost run in the first test exits with 0.
  EXPECT_EQ(unsaved.status, 1);
  // A well-formed level number with no level behind it is a failed run, 1, while level 0 above is
  // refused as an argument, 2.
  EXPECT_EQ(runSim(base + " --level 999 --aim 0").status, 1);
  EXPECT_EQ(runSim("--assets /nonexistent --data " + data.path() + " --level 1 --aim 0").status, 1);
}
