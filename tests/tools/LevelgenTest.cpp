// The level generator and the levels it wrote: rerunning it reproduces the shipped files, and
// the shipped levels read, chain on the map and teach every cell kind early.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "boot/gameRoot.h"
#include "boot/mapXML.h"
#include "harness/TempDir.h"

namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const fs::path kShipped = fs::path(BV_SOURCE_ASSETS) / "xml/map";
// The parent of the tests folder, under which the generator's inputs lie in tools/levelgen.
const fs::path kSource = fs::path(BV_TEST_SOURCE).parent_path();
}  // namespace

TEST(Levelgen, RerunningReproducesTheShippedLevelFilesByteForByte) {
  TempDir out;
  const std::string command = std::string(BV_BUILD_DIR) + "/tools/levelgen --curve " +
                              (kSource / "tools/levelgen/curve.txt").string() + " --results " +
                              (kSource / "tools/levelgen/results.csv").string() + " --out " +
                              out.path() + " > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  // Both sets hold paths that start at xml/map, one relative to the output folder and one to the
  // assets folder, so they can be compared directly.
  std::set<std::string> written, shipped;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(out.path()) / "xml/map"))
    if (entry.is_regular_file()) written.insert(fs::relative(entry.path(), out.path()).string());
  for (const auto& entry : fs::recursive_directory_iterator(kShipped))
    if (entry.is_regular_file())
      shipped.insert(fs::relative(entry.path(), kShipped.parent_path().parent_path()).string());
  // Compared in both directions: a file missing from the output fails just as an extra one does.
  EXPECT_EQ(written, shipped) << "every shipped level file comes from the generator";
  int differing = 0;
  for (const std::string& file : written)
    if (readFile(fs::path(out.path()) / file) != readFile(fs::path(BV_SOURCE_ASSETS) / file)) {
      EXPECT_LT(++differing, 5) << file << " differs";
    }
  EXPECT_EQ(differing, 0);
}

// Every level has its file, its table row and its map node; the nodes chain level to level,
// and the kinds of cells all show up within the first twenty levels.
TEST(Levelgen, ShippedLevelsChainOnTheMapAndTeachEveryKindEarly) {
  gameRoot root;
  const fs::path tables = kShipped / "gk_basemap";
  // The read methods return an error text, empty on success. These tables come first because the
  // loop looks each level up in them.
  ASSERT_EQ(root.readGameDataXML(readFile(tables / "gamedate.xml")), "");
  ASSERT_EQ(root.readMapBaseDataXML(readFile(tables / "mapbasedata.xml")), "");
  ASSERT_EQ(root.readMainMapListXML(readFile(tables / "mainmaplist.xml")), "");
  const int count = root.gameDateXml.m_nBaseMaxMap;
  ASSERT_GE(count, 500);
  EXPECT_EQ(int(root.mainMapListXMLDict.size()), count);
  // Cell kind to the lowest level that has it: levels are visited in rising order and emplace does
  // not overwrite an earlier entry.
  std::map<int, int> firstSeen;
  int rainbows = 0, videos = 0, bigNodes = 0;
  for (int level = 1; level <= count; ++level) {
    SCOPED_TRACE(level);
    // Asserted before the lookup, because the next line dereferences what find returns.
    ASSERT_TRUE(root.mapBaseXMLDict.contains(level));
    const mapBaseXML& base = *root.mapBaseXMLDict.find(level);
    EXPECT_LT(base.nDoubleStar, base.nTriStar);
    rainbows += base.nRainbowMap == 1;
    ASSERT_TRUE(root.AllMainMapLuckDict.contains(level));
    const mainMapXML& node = *root.AllMainMapLuckDict.find(level);
    // The last level has no next one, so its link is left unchecked.
    if (level < count) {
      EXPECT_EQ(node.szPost, std::vector<int32_t>{level + 1});
    }
    videos += node.nLuckType == 1;
    bigNodes += node.nIsMax == 1;
    ASSERT_EQ(root.readMapXML(readFile(kShipped / "gk_map" / mapXML::FileName(level)), 1), "");
    ASSERT_TRUE(root.mapXMLDict.contains(level)) << "the file's id is its number";
    const mapXML& map = *root.mapXMLDict.find(level);
    // Both empty or both filled: one without the other fails.
    EXPECT_EQ(map.sBoxReward.empty(), map.szButtlePathList.empty()) << "a chest comes with a path";
    // The third entry of a cell is its kind, stored as text.
    for (const auto& [key, cells] : map.mapDict)
      for (const CellData& cell : cells) firstSeen.emplace(std::stoi(cell[2]), level);
  }
  // With 500 levels, the least allowed above, this asks for 25 rainbow levels, and the check on
  // big nodes asks for 20.
  EXPECT_GE(rainbows, count / 20);
  EXPECT_GT(videos, 0);
  EXPECT_GE(bigNodes, count / 25);
  for (int kind = 1; kind <= 23; ++kind) {
    // Fatal, since firstSeen[kind] on the next line would insert 0 for a missing kind and then
    // pass.
    ASSERT_TRUE(firstSeen.count(kind)) << "kind " << kind << " never appears";
    EXPECT_LE(firstSeen[kind], 20) << "kind " << kind;
  }
}
