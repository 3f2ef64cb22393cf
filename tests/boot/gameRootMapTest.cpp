// Level maps fetched on demand, and the shipped level files themselves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "boot/gameRoot.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Storage.h"
#include "harness/TempDir.h"
#include "scene/BootScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

namespace {
// Notes each callback with its arguments in the order of the calls, so a test can compare the
// whole sequence at once, as in "start 3 2".
class RecordingListener : public MapLoadListener {
 public:
  std::vector<std::string> calls;
  void OnCreatePreviewMap(int level) override {
    calls.push_back("preview " + std::to_string(level));
  }
  void OnStartGuanKaGame(int level, int type) override {
    calls.push_back("start " + std::to_string(level) + " " + std::to_string(type));
  }
  void OnCreateButtleMap(int level) override {
    calls.push_back("showcase " + std::to_string(level));
  }
};

// Returns when the boot has finished or 5 engine seconds are over, whichever comes first; the
// caller's own checks have to notice a boot that did not finish.
gameRoot* bootedRoot(TestEngine& t) {
  gameRoot* root = BootScene::Build();
  t.stepUntil([&] { return root->bootState == BootState::Finished; }, 5);
  return root;
}
}  // namespace

TEST(gameRootMap, LoadKindsCallTheirReceiverOnceTheMapIsStored) {
  TestEngine t;
  gameRoot* root = bootedRoot(t);
  RecordingListener listener;
  root->mapLoadListener = &listener;
  // The second argument picks the receiver: 1 starts a level, 4 shows the showcase, 0 the preview,
  // and 2 only stores the map. The third is handed on as the type, which is why level 3 with 2
  // reads "start 3 2".
  root->LoadOneMapXml(3, 1, 2);
  EXPECT_TRUE(listener.calls.empty()) << "the fetch completes in a later frame";
  root->LoadOneMapXml(1000, 4, 0);
  root->LoadOneMapXml(5, 0, 0);
  root->LoadOneMapXml(7, 2, 0);
  // Runs until no request is open, then one more frame, which leaves time for the last result to
  // be delivered.
  t.stepUntil([] { return WebRequest::pendingCount() == 0; }, 1);
  t.step();
  EXPECT_EQ(listener.calls, (std::vector<std::string>{"start 3 2", "showcase 1000", "preview 5"}));
  for (int level : {3, 1000, 5, 7}) EXPECT_TRUE(root->mapXMLDict.contains(level)) << level;
}

TEST(gameRootMap, AMissingOrBrokenMapIsLoggedAndNothingIsCalled) {
  TestEngine t;
  gameRoot* root = bootedRoot(t);
  RecordingListener listener;
  root->mapLoadListener = &listener;
  LogCapture log;
  // File names are padded to four digits, so level 999 is looked for as 0999.xml.
  root->LoadOneMapXml(999, 1, 1);
  t.advance(0.2);
  EXPECT_TRUE(listener.calls.empty());
  EXPECT_FALSE(root->mapXMLDict.contains(999));
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("0999.xml"), std::string::npos) << log.errors()[0];

  // A start row that is no number makes the reader return a problem text; an empty string would
  // mean success.
  EXPECT_NE(root->readMapXML("<root><m id=\"4\" startrow=\"x\"/></root>", 1), "");

  // A level file that is a pipe is refused at once rather than blocking the game.
  TempDir assets;
  // Done on a copy, because a level file is about to be replaced.
  std::filesystem::copy(BV_SOURCE_ASSETS, assets.path(), std::filesystem::copy_options::recursive);
  const std::string level = assets.file("xml/map/gk_map/" + mapXML::FileName(2));
  std::filesystem::remove(level);
  // Opening a pipe for reading waits until somebody writes to it, and nobody does here, so the
  // file's type has to be looked at first.
  ASSERT_EQ(mkfifo(level.c_str(), 0600), 0);
  Storage::setStreamingAssetsPath(assets.path());
  // Emptied so that no map stored earlier can stand in for the file.
  root->mapXMLDict.clear();
  root->LoadOneMapXml(2, 1, 1);
  t.advance(0.2);
  EXPECT_TRUE(listener.calls.empty());
  // The capture still holds the error for level 999, so the new one is the second.
  ASSERT_EQ(log.errors().size(), 2u);
  EXPECT_NE(log.errors()[1].find(level + ": not a regular file"), std::string::npos)
      << log.errors()[1];
  EXPECT_FALSE(root->mapXMLDict.contains(4));
}

// Every shipped level must be one the board can lay out: ids matching file names, cells inside
// the board, known kinds, a first row above the death line and bricks to break.
TEST(gameRootMap, ShippedLevelsAreWellFormed) {
  TestEngine t;
  gameRoot* root = bootedRoot(t);
  std::vector<int> levels;
  for (int level = 1; level <= root->gameDateXml.m_nBaseMaxMap; ++level) levels.push_back(level);
  // Level 1000 lies outside the numbered run and is the only one allowed to have no base row.
  levels.push_back(1000);
  // No listener is set here; only the stored maps are of interest.
  for (int level : levels) root->LoadOneMapXml(level, 3, 0);
  t.advance(0.2);
  // Kinds that do not count as bricks; a level made of these alone would leave nothing to break.
  const std::set<int> notBricks{6, 7, 8, 9, 12, 17};
  for (int level : levels) {
    const mapXML* map = root->mapXMLDict.find(level);
    ASSERT_NE(map, nullptr) << level;
    const mapBaseXML* base = root->mapBaseXMLDict.find(level);
    ASSERT_TRUE(base || level == 1000) << level;
    // Without a base row, as for level 1000, the narrower board of 11 columns applies.
    const bool rainbow = base && base->nRainbowMap == 1;
    const int columns = rainbow ? 23 : 11;
    EXPECT_GE(map->nButtleNum, 1) << level;
    EXPECT_TRUE(map->nDefineolumn >= 1 && map->nDefineolumn <= columns) << level;
    EXPECT_TRUE(map->mapDict.contains(map->nStartrow)) << level;
    int bricks = 0;
    for (const auto& [key, cells] : map->mapDict) {
      for (const CellData& cell : cells) {
        // A cell is a list of texts: row, column, kind and a field of six characters. The row
        // repeats the dictionary key and must agree with it.
        EXPECT_EQ(std::stoi(cell[0]), key) << level << ": a row's cells sit in that row";
        const int column = std::stoi(cell[1]);
        const int kind = std::stoi(cell[2]);
        EXPECT_TRUE(column >= 1 && column <= columns) << level << " column " << column;
        EXPECT_TRUE(kind >= 1 && kind <= 23) << level << " kind " << kind;
        EXPECT_EQ(cell[3].size(), 6u) << level;
        // Rows visible at the start lie above the death line (row offset 12 on a normal board).
        if (!rainbow) {
          // With a start row of 5, row 16 passes and row 17 does not, since 17 - 5 is 12.
          EXPECT_LT(key - map->nStartrow, 12) << level;
        }
        bricks += notBricks.count(kind) ? 0 : 1;
      }
    }
    EXPECT_GT(bricks, 0) << level;
    if (!map->sBoxReward.empty()) {
      EXPECT_FALSE(map->szButtlePathList.empty()) << level << ": a chest needs a path";
    }
  }
}
