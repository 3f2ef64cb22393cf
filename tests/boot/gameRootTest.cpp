// The game root booted headless from the shipped assets, the way the game starts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/platform/SystemLocale.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"
#include "gameplay/CEffectPools.h"
#include "gameplay/GameContrl.h"
#include "harness/PlaySession.h"
#include "scene/BootScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

namespace {
// Both end states count, so that a wait for the boot also stops on a failure instead of running to
// its time limit.
bool bootEnded(const gameRoot& root) {
  return root.bootState == BootState::Finished || root.bootState == BootState::Failed;
}

// A copy of the shipped assets that a test may break.
class AssetCopy {
 public:
  AssetCopy() {
    std::filesystem::copy(BV_SOURCE_ASSETS, m_dir.path(), std::filesystem::copy_options::recursive);
  }
  std::string path(const std::string& relative) const { return m_dir.path() + "/" + relative; }
  // An ASSERT ends only the function it stands in: after a failed write the calling test is marked
  // as failed but still runs on.
  void write(const std::string& relative, const std::string& text) const {
    ASSERT_EQ(Storage::writeFileAtomic(path(relative), text), "");
  }
  // The tests call this after making their TestEngine and before BootScene::Build(), so that the
  // boot reads the copy and not the shipped files.
  void use() const { Storage::setStreamingAssetsPath(m_dir.path()); }

 private:
  TempDir m_dir;
};
}  // namespace

TEST(gameRoot, BootsEveryTableInOrderWithTheWaits) {
  TestEngine t;
  LogCapture log;
  gameRoot* root = BootScene::Build();
  // The first frame each table (or step) shows up, in engine seconds.
  std::map<std::string, double> seen;
  // Keeps the first time only; later frames in which the condition still holds do not overwrite
  // it.
  auto note = [&](const std::string& what, bool now) {
    if (now && !seen.count(what)) seen[what] = Time::timeAsDouble();
  };
  // 200 frames at 60 a second are about 3.3 s, a bound that ends the loop if the boot never does.
  for (int frame = 0; frame < 200 && !bootEnded(*root); ++frame) {
    t.step();
    note("lang", !root->langXML.empty());
    note("gamedate", root->gameDateXml.m_nBaseMaxMap != 0);
    note("mapbase", !root->mapBaseXMLDict.empty());
    note("mainmap", !root->mainMapListXMLDict.empty());
    note("daoju", !root->dapjuXmlDict.empty());
    note("zhangai", !root->zhangaiXmlDict.empty());
    note("star", !root->mapStarRewardDict.empty());
    note("buttle", !root->mapButtleDateDict.empty());
    // These steps fill no table, so they are recognised by their number; >= also notes a step that
    // was passed within a single frame.
    for (int step : {10, 11, 12}) note("step" + std::to_string(step), root->bootStep >= step);
  }
  ASSERT_EQ(root->bootState, BootState::Finished) << root->bootError;
  EXPECT_EQ(root->bootStep, 12);
  // The message says that the save file does not exist. That is normal on a first run, so it must
  // not count as an error, as the next check shows.
  EXPECT_TRUE(log.contains("存档文件不存在"));
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.errors().empty()) << log.errors().front();

  const char* order[] = {"lang",  "gamedate", "mapbase", "mainmap",
                         "daoju", "zhangai",  "star",    "buttle"};
  // Strictly later, so no two tables may appear in the same frame. From the second table on, one
  // that never showed up reads as 0 here and fails.
  for (size_t i = 1; i < std::size(order); ++i)
    EXPECT_GT(seen[order[i]], seen[order[i - 1]]) << order[i] << " is read after " << order[i - 1];
  const double frame = 1.0 / 60.0;
  const double tables = seen["buttle"];
  // The waits all count from the frame in which the last table appeared: 0.1, 0.3 and 0.4 s. Steps
  // can only happen on a frame, so each may come up to one frame late; step 10 falls between 0.1
  // and 0.1167 s.
  for (const auto& [step, wait] :
       std::map<std::string, double>{{"step10", 0.1}, {"step11", 0.3}, {"step12", 0.4}}) {
    EXPECT_GE(seen[step], tables + wait - 1e-6) << step;
    EXPECT_LT(seen[step], tables + wait + frame) << step;
  }
  // The timeout lies five seconds after the last step of the boot.
  EXPECT_NEAR(root->fpsWriteTimeout, seen["step12"] + 5, 1e-3);

  const size_t levels = size_t(root->gameDateXml.m_nBaseMaxMap);
  EXPECT_GE(levels, 500u);
  // One base row and one map node for each level. The index by mapid having the same size shows
  // that no two nodes share a mapid, as one would have replaced the other.
  EXPECT_EQ(root->mapBaseXMLDict.size(), levels);
  EXPECT_EQ(root->mainMapListXMLDict.size(), levels);
  EXPECT_EQ(root->AllMainMapLuckDict.size(), levels);
  EXPECT_EQ(root->dapjuXmlDict.keys(), (std::vector<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(root->skillUnLuckData.empty());
  EXPECT_GE(root->mapStarRewardDict.size(), 2u);
  EXPECT_FALSE(root->zhangaiXmlDict.empty());
  ASSERT_EQ(root->mapButtleDateDict.size(), 23u);
  for (int id = 0; id <= 22; ++id) EXPECT_TRUE(root->mapButtleDateDict.contains(id)) << id;
  EXPECT_FALSE(root->mapShowButtleDateDict.contains(2)) << "the rainbow ball is not offered";
  EXPECT_TRUE(root->soundContainer);
  EXPECT_EQ(root->soundContainer->name, "_soundContainer");
  EXPECT_EQ(gameRoot::inst, root);
  ASSERT_NE(CEffectPools::Instance, nullptr);
  EXPECT_EQ(root->gameObject()->GetComponent<CEffectPools>(), CEffectPools::Instance)
      << "the pools sit on the root";
}

TEST(gameRoot, ABrokenTableStopsTheBootAtItsStep) {
  struct Case {
    const char* file;
    const char* text;  // null: the file is removed
    int step;
    const char* problem;
  };
  // Each case breaks the file read at a different step and in a different way: a duplicate id, a
  // file that is gone, a stray comment and a text where a number belongs.
  const Case cases[] = {
      {"Lang/en.xml", "<root><t id=\"1\" name=\"a\"/><t id=\"1\" name=\"b\"/></root>", 2,
       "duplicate id 1"},
      {"xml/map/gk_basemap/mapbasedata.xml", nullptr, 4, "cannot read"},
      {"xml/other/zhangai.xml", "<root><!-- stray --><z id=\"1\"/></root>", 7, "is a comment"},
      {"xml/other/Buttle.xml", "<root><b id=\"0\" title=\"x\"/></root>", 9,
       "\"title\" is not an integer"},
  };
  for (const Case& c : cases) {
    TestEngine t;
    AssetCopy assets;
    if (c.text) {
      assets.write(c.file, c.text);
    } else {
      std::filesystem::remove(assets.path(c.file));
    }
    assets.use();
    LogCapture log;
    gameRoot* root = BootScene::Build();
    t.stepUntil([&] { return bootEnded(*root); }, 5);
    // If the boot carried on after its failure, this extra second would let it change the state or
    // read further tables before the checks.
    t.advance(1);
    EXPECT_EQ(root->bootState, BootState::Failed) << c.file;
    EXPECT_EQ(root->failedStep, c.step) << c.file;
    // bootStep stays at the last step that was completed, while failedStep names the one that
    // broke.
    EXPECT_EQ(root->bootStep, c.step - 1) << c.file;
    EXPECT_NE(root->bootError.find(c.file), std::string::npos) << root->bootError;
    EXPECT_NE(root->bootError.find(c.problem), std::string::npos) << root->bootError;
    // One line only, even after the extra second: the failure is not reported again on later
    // frames.
    ASSERT_EQ(log.errors().size(), 1u) << c.file;
    EXPECT_NE(log.errors()[0].find(c.file), std::string::npos) << log.errors()[0];
    // Step 9 reads this very table, so only the earlier failures are asked to leave it empty.
    if (c.step < 9) {
      EXPECT_TRUE(root->mapButtleDateDict.empty()) << "no later table is read";
    }
  }
}

// A shipped file that is a folder, a pipe, a device or too big stops the boot at once, naming it.
TEST(gameRoot, ShippedFilesThatAreNoRegularFileOrTooBigStopTheBoot) {
  struct Case {
    const char* file;
    // Gets the path of a file that has already been removed and puts something else in its place.
    std::function<void(const std::string&)> spoil;
    int step;
    const char* problem;
  };
  // Size and type have to be checked before the content is read: a pipe without a writer would
  // block, and /dev/zero never ends. The link shows that the type is judged by what it points to
  // and not by the link itself.
  const Case cases[] = {
      {"Lang/en.xml",
       [](const std::string& p) {
         // The tags add 13 bytes to the allowed size. The text is still well-formed XML, so its
         // length is the only reason left to refuse it.
         std::ofstream(p) << "<root>" << std::string(gameRoot::kMaxLanguageBytes, ' ') << "</root>";
       },
       2, "larger than"},
      {"xml/map/gk_basemap/gamedate.xml",
       [](const std::string& p) { std::filesystem::create_directory(p); }, 3, "not a regular file"},
      {"xml/other/daoju.xml", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, 6,
       "not a regular file"},
      {"xml/other/Buttle.xml",
       [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }, 9,
       "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TestEngine t;
    AssetCopy assets;
    // Removed first, because a folder, a pipe or a link cannot be created under a name that is
    // taken.
    std::filesystem::remove(assets.path(c.file));
    c.spoil(assets.path(c.file));
    assets.use();
    gameRoot* root = BootScene::Build();
    t.stepUntil([&] { return bootEnded(*root); }, 5);
    EXPECT_EQ(root->bootState, BootState::Failed);
    EXPECT_EQ(root->failedStep, c.step);
    EXPECT_NE(root->bootError.find(assets.path(c.file)), std::string::npos) << root->bootError;
    EXPECT_NE(root->bootError.find(c.problem), std::string::npos) << root->bootError;
  }
}

TEST(gameRoot, FieldOfViewFollowsTheScreenShape) {
  // The angle depends on width / height. From 0.5625 upwards it is 60 degrees; down to 0.46182
  // (1125x2436) it rises evenly to 70, so 0.5 gives 60 + 10 * 0.0625 / 0.10068, about 66.2. Below
  // that the visible width is held instead: for 0.25 the half angle is atan(tan(35°) * 0.46182 /
  // 0.25), about 52.3, which makes 104.6 degrees.
  const struct {
    int width, height;
    float fov;
  } cases[] = {
      {1080, 1920, 60},
      {1125, 2436, 70},
      {1536, 2048, 60},
      {750, 1500, 60 + 10 * (0.0625f / 0.10067734f)},
      // Narrower than any phone: wider still, to keep the side walls in sight.
      {500, 2000,
       2 * std::atan(std::tan(35 * mathf::kDeg2Rad) * 0.46182266f / 0.25f) * mathf::kRad2Deg}};
  for (const auto& c : cases) {
    TestEngine t(c.width, c.height);
    BootScene::Build();
    t.step();
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_NEAR(Camera::main()->fieldOfView, c.fov, 1e-3) << c.width << "x" << c.height;
  }
}

TEST(gameRoot, FieldOfViewFollowsTheWindowWhenItChangesShapeAndKeepsTheWallsInView) {
  TestEngine t;
  PlaySession play(t.engine(), t.platform());
  ASSERT_TRUE(play.boot());
  ASSERT_TRUE(play.startLevel(1));
  // The walls belong to the stage, so a level has to be running before they can be found.
  Transform* stage = play.game().transform().Find("round/stage_1");
  ASSERT_NE(stage, nullptr);
  const struct {
    const char* shape;
    int width, height;
  } windows[] = {{"narrow", 300, 900}, {"square", 900, 900}, {"wide", 1600, 900}};
  for (const auto& w : windows) {
    // The size changes while the game runs, and a single frame has to be enough for the camera to
    // follow.
    t.platform().setScreenSize(w.width, w.height);
    t.step();
    // This compares the camera with the root's own formula; the wall check below does not depend
    // on that formula.
    EXPECT_NEAR(Camera::main()->fieldOfView, play.root().FieldOfViewFor(w.width, w.height), 1e-4)
        << w.shape;
    // Every corner of every wall lands inside the window.
    for (const char* wall : {"wall_left", "wall_right", "wall_up", "wall_down"}) {
      Transform* look = stage->Find(std::string(wall) + "/look");
      ASSERT_NE(look, nullptr) << wall;
      // The three bits of corner choose the sides of a unit cube in x, y and z: corner 5, binary
      // 101, is (0.5, -0.5, 0.5).
      for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                            (corner & 4) ? 0.5f : -0.5f);
        // From the wall's own space to the world and then to pixels; a corner exactly on the
        // window's edge still counts as visible.
        const Vector3 s = Camera::main()->WorldToScreenPoint(look->TransformPoint(local));
        EXPECT_TRUE(s.x >= 0 && s.x <= w.width && s.y >= 0 && s.y <= w.height)
            << w.shape << " window: " << wall << " corner at " << s.x << "," << s.y;
      }
    }
  }
}

TEST(gameRoot, LanguageFollowsTheDeviceWhenItsFileIsShipped) {
  // Plain and simplified Chinese share one file and traditional Chinese has its own. Dutch ends at
  // English, and so does Korean once its file has been taken away below.
  const struct {
    SystemLanguage device;
    const char* code;
  } cases[] = {{SystemLanguage::German, "de"},
               {SystemLanguage::Dutch, "en"},
               {SystemLanguage::ChineseSimplified, "ch"},
               {SystemLanguage::Chinese, "ch"},
               {SystemLanguage::ChineseTraditional, "zh"},
               {SystemLanguage::Korean, "en"}};
  for (const auto& c : cases) {
    TestEngine t;
    AssetCopy assets;
    std::filesystem::remove(assets.path("Lang/ko.xml"));
    assets.use();
    // Set before the scene is built, since the boot picks the language file.
    SystemLocale::setLanguage(c.device);
    gameRoot* root = BootScene::Build();
    t.stepUntil([&] { return bootEnded(*root); }, 5);
    EXPECT_EQ(globalData::lang, c.code);
    EXPECT_EQ(root->bootState, BootState::Finished) << "Korean, its file gone, falls back to en";
  }
  // The forced language is held statically and would otherwise carry over into later tests.
  SystemLocale::useDeviceLanguage();
  // An encoding after the dot is ignored. The region tells the two Chinese scripts apart, TW for
  // traditional and CN for simplified, and "C" names no language.
  EXPECT_EQ(SystemLocale::fromLocaleName("de_DE.UTF-8"), SystemLanguage::German);
  EXPECT_EQ(SystemLocale::fromLocaleName("zh_TW.UTF-8"), SystemLanguage::ChineseTraditional);
  EXPECT_EQ(SystemLocale::fromLocaleName("zh_CN"), SystemLanguage::ChineseSimplified);
  EXPECT_EQ(SystemLocale::fromLocaleName("nl_NL"), SystemLanguage::Dutch);
  EXPECT_EQ(SystemLocale::fromLocaleName("C.UTF-8"), SystemLanguage::Unknown);
}

TEST(gameRoot, PausedTimeIsNotOnlineTime) {
  TestEngine t;
  LogCapture log;
  gameRoot* root = BootScene::Build();
  t.advance(2);
  t.platform().setPaused(true);
  // The new state is noticed in a frame, so the time is read only after this step.
  t.step();
  const float beforePause = root->onlineTime;
  EXPECT_NEAR(beforePause, Time::time(), 1e-4);
  // Half a minute passes while paused, and none of it may be added.
  t.advance(30);
  t.platform().setPaused(false);
  t.step();
  t.advance(1);
  t.platform().setPaused(true);
  t.step();
  // Only the second played after the pause is added. The tolerance covers the few frames in which
  // the state changes.
  EXPECT_NEAR(root->onlineTime, beforePause + 1, 0.05f);
  // The first text announces a pause and the second a resume: two pauses and one resume so far.
  // They are counted before GamePause is called below.
  EXPECT_EQ(log.count("游戏暂停 一切停止"), 2);
  EXPECT_EQ(log.count("游戏开始  万物生机"), 1);
  root->GamePause(true);
  // The time scale follows the call at once, with no frame in between.
  EXPECT_EQ(Time::timeScale(), 0);
  root->GamePause(false);
  EXPECT_EQ(Time::timeScale(), 1);
}

// A run killed while copying a clip, downloading or saving leaves its temporary file; the next
// start removes those older than a minute and nothing else.
TEST(gameRoot, StartUpRemovesTemporariesThatAKilledRunLeft) {
  namespace fs = std::filesystem;
  TestEngine t;
  LogCapture log;
  // The old files that stay mark the limits of the name pattern: nothing after the dash, nothing
  // before the dot, or a tail such as "of.txt". ShowVideo3 matches the pattern and is kept by its
  // age alone.
  const struct {
    const char* name;
    bool old;
    bool removed;
  } files[] = {
      {"ShowVideo1.mp4.tmp-a1B2c3", true, true},   // a shipped clip's copy
      {"ShowVideo2.mp4.part-Zz9x0Q", true, true},  // a download
      {"prefs.json.tmp-000123", true, true},
      {"ShowVideo3.mp4.part-abcdef", false, false},  // may still be downloading
      {"notes.tmp-", true, false},
      {".tmp-abc123", true, false},
      {"my.part-of.txt", true, false},
      {"ShowVideo1.mp4", true, false},
  };
  for (const auto& f : files) {
    const std::string path = t.dataDir().file(f.name);
    std::ofstream(path) << "x";
    // Five minutes is well past the limit of one minute; the other files keep the time at which
    // they were just written.
    if (f.old)
      fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(5));
  }
  gameRoot* root = BootScene::Build();
  ASSERT_TRUE(t.stepUntil([&] { return bootEnded(*root); }, 10));
  // The two values must differ: a file marked as removed may not exist, and one not marked must
  // still be there.
  for (const auto& f : files) EXPECT_NE(fs::exists(t.dataDir().file(f.name)), f.removed) << f.name;
}

// The shipped tables name one another: every id or key one of them names must exist.
TEST(gameRoot, ShippedTablesReferOnlyToWhatExists) {
  TestEngine t;
  gameRoot* root = BootScene::Build();
  t.stepUntil([&] { return bootEnded(*root); }, 5);
  ASSERT_EQ(root->bootState, BootState::Finished) << root->bootError;

  for (const auto& [id, node] : root->mainMapListXMLDict) {
    EXPECT_TRUE(root->mapBaseXMLDict.contains(node.mapid)) << "node " << id;
    // These numbers are map ids and not node ids, so they are looked up in the index by mapid.
    for (int post : node.szPost) {
      EXPECT_TRUE(root->AllMainMapLuckDict.contains(post)) << "node " << id << " post " << post;
    }
    for (const std::string* key : {&node.sLeftDir, &node.sRightDir, &node.sUpDir, &node.sDownDir,
                                   &node.sOtherDir, &node.sElseDir}) {
      // An empty direction means that there is none on that side; any other text has to be a key
      // of the direction table.
      if (!key->empty()) {
        EXPECT_TRUE(globalData::mMapDic.count(*key)) << "node " << id << " " << *key;
      }
    }
    // Comparing the two conditions catches both mistakes: a big node without an icon and an icon
    // on a node that is not big.
    EXPECT_EQ(node.nIsMax == 1, !node.sIcon.empty()) << "a big node has its own icon: " << id;
  }
  EXPECT_TRUE(root->AllMainMapLuckDict.contains(1)) << "the map starts at level 1";
  for (const auto& [id, base] : root->mapBaseXMLDict) {
    // The angles are optional; where given, they are a pair with the lower one first.
    if (base.szAimAngle.empty()) continue;
    ASSERT_EQ(base.szAimAngle.size(), 2u) << "level " << id;
    EXPECT_LE(base.szAimAngle[0], base.szAimAngle[1]) << "level " << id;
  }

  ASSERT_TRUE(root->mapStarRewardDict.contains(1) && root->mapStarRewardDict.contains(2));
  for (const auto& [id, row] : root->mapStarRewardDict) {
    const std::vector<int32_t>* tiers[] = {&row.szReward_1, &row.szReward_2, &row.szReward_3};
    for (int tier = 0; tier < 3; ++tier) {
      // Stars needed, prop and amount. The reader refuses a tier with fewer pieces, which is what
      // makes these indexes valid.
      const std::vector<int32_t>& reward = *tiers[tier];
      if (tier > 0) {
        // Each need must be greater than the one before: 5, 10, 15 passes, 5, 5, 15 does not.
        EXPECT_GT(reward[0], (*tiers[tier - 1])[0]) << "needs rise: row " << id;
      }
      // 0 names no prop, so there is nothing to look up.
      EXPECT_TRUE(reward[1] == 0 || root->dapjuXmlDict.contains(reward[1])) << "row " << id;
      EXPECT_GT(reward[2], 0) << "row " << id;
    }
    // 0 means that the row is not tied to a level.
    if (row.unlocklvl != 0) {
      EXPECT_TRUE(root->AllMainMapLuckDict.contains(row.unlocklvl)) << "row " << id;
    }
  }

  // The daily gift's prop and skins, the first skin and the rainbow levels' skin.
  EXPECT_TRUE(root->dapjuXmlDict.contains(3));
  for (int skin : {0, 18, 19, 20}) {
    EXPECT_TRUE(root->mapShowButtleDateDict.contains(skin)) << skin;
  }
  // Looked up in the full table, because the table of offered skins leaves this one out.
  EXPECT_TRUE(root->mapButtleDateDict.contains(2));
  // The key is the level and the value the prop; a prop whose level does not exist could never be
  // unlocked by reaching it.
  for (const auto& [level, prop] : root->skillUnLuckData) {
    EXPECT_TRUE(root->AllMainMapLuckDict.contains(level)) << "prop " << prop << " at " << level;
  }
}
