// The level bot's results file: a level still won as drawn keeps the score its star thresholds
// came from, so a change of play does not move the shipped thresholds; a new draw takes its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "harness/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Maps the level number in the first column to all fields of its row, with the header skipped. A
// row may be short, so the caller checks its size before indexing.
std::map<int, std::vector<std::string>> readRows(const fs::path& path) {
  std::map<int, std::vector<std::string>> rows;
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::vector<std::string> fields;
    std::stringstream split(line);
    for (std::string field; std::getline(split, field, ',');) fields.push_back(field);
    rows[std::stoi(fields.at(0))] = fields;
  }
  return rows;
}
}  // namespace

TEST(Levelbot, RecordingKeepsTheStarScoreOfALevelStillWonAsDrawn) {
  TempDir dir;
  const fs::path results = fs::path(dir.path()) / "results.csv";
  {
    // The inner scope closes the stream, so the rows are on disk before the bot reads them.
    std::ofstream out(results);
    // 111 and 777 are marker values that show afterwards which columns were rewritten. Row 1 is
    // won, row 2 is lost at attempt 1, and row 3 has five fields and is not among the levels asked
    // for.
    out << "level,attempt,result,volleys,score,stars\n"
           "1,0,won,1,111,777\n"
           "2,1,lost,1,111,777\n"
           "3,0,won,4,500\n";
  }
  const std::string command = std::string(BV_BUILD_DIR) + "/tools/levelbot --assets " +
                              BV_SOURCE_ASSETS + " --levels 1,2 --jobs 2 --record " +
                              results.string() + " > /dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << "levels 1 and 2 are won";
  const auto rows = readRows(results);
  ASSERT_EQ(rows.size(), 3u);
  const auto& kept = rows.at(1);
  ASSERT_EQ(kept.size(), 6u);
  EXPECT_EQ(kept[2], "won");
  EXPECT_NE(kept[4], "111") << "the score is the bot's new one";
  EXPECT_EQ(kept[5], "777") << "the thresholds' score stays while the level is won as drawn";
  const auto& redrawn = rows.at(2);
  ASSERT_EQ(redrawn.size(), 6u);
  EXPECT_EQ(redrawn[1], "1") << "the draw it was lost at, won now";
  // Both columns have to change together: 777 belonged to the draw that was lost.
  EXPECT_EQ(redrawn[5], redrawn[4]) << "a new draw sets its thresholds from its own score";
  // The five fields also show that no stars column is added.
  EXPECT_EQ(rows.at(3), (std::vector<std::string>{"3", "0", "won", "4", "500"}))
      << "a level not played keeps its row";
}
