// The video store with no video server set: the clips shipped with the game reach the data
// folder as downloads would, and a prop's unlock level opens its tutorial playing one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "boot/gameRoot.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "gameplay/GameContrl.h"
#include "harness/PlaySession.h"
#include "hud/PlayVideoManager.h"
#include "hud/UIGuideCon.h"
#include "profile/NetLiving.h"
#include "tests/support/AssetsWithoutClips.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

namespace {
// Every file in the data folder with ".mp4" in its name, finished or not.
std::set<std::string> keptVideos() {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Storage::persistentDataPath())) {
    const std::string name = e.path().filename().string();
    if (name.find(".mp4") != std::string::npos) names.insert(name);
  }
  return names;
}

// Every write of a file fails while it lives.
struct DiskFull {
  DiskFull() {
    Storage::setFaultHook(
        [](const char* call) { return std::string(call) == "write" ? ENOSPC : 0; });
  }
  ~DiskFull() { Storage::setFaultHook({}); }
};

struct ShippedClips : ::testing::Test {
  // The props a new player lacks, by unlock level.
  std::vector<const daojuXML*> lackedByLevel() const {
    std::vector<const daojuXML*> props;
    for (const auto& [id, prop] : session.root().dapjuXmlDict)
      if (prop.nLockLv != 0 && !session.root().HeroPlayer->userData.szSkillData.contains(id))
        props.push_back(&prop);
    std::stable_sort(props.begin(), props.end(),
                     [](const daojuXML* a, const daojuXML* b) { return a->nLockLv < b->nLockLv; });
    return props;
  }

  TestEngine t;
  PlaySession session{t.engine(), t.platform()};
};
}  // namespace

TEST_F(ShippedClips, TheShippedClipsFillTheDataFolderOneAtATimeByUnlockLevel) {
  ASSERT_TRUE(session.boot());
  std::vector<std::string> expected;
  for (const daojuXML* prop : lackedByLevel()) expected.push_back(prop->sVideo + ".mp4");
  ASSERT_FALSE(expected.empty());
  std::vector<std::string> arrived;
  bool together = false;
  ASSERT_TRUE(t.stepUntil(
      [&] {
        const size_t before = arrived.size();
        for (const std::string& name : expected)
          if (PlayVideoManager::HasVideo(name) &&
              std::find(arrived.begin(), arrived.end(), name) == arrived.end())
            arrived.push_back(name);
        together |= arrived.size() > before + 1;
        return arrived.size() == expected.size() && !PlayVideoManager::Instance->videoloading;
      },
      5));
  EXPECT_EQ(arrived, expected);
  EXPECT_FALSE(together);
  // Whole copies under their own names, and no temporary left beside them.
  EXPECT_EQ(keptVideos(), std::set<std::string>(expected.begin(), expected.end()));
  for (const std::string& name : expected) {
    std::string shipped, kept;
    ASSERT_TRUE(Storage::readFile(PlayVideoManager::BundledVideoPath(name), shipped)) << name;
    ASSERT_TRUE(Storage::readFile(PlayVideoManager::VideoPath(name), kept)) << name;
    EXPECT_TRUE(shipped == kept) << name;
  }
}

TEST_F(ShippedClips, EnteringAPropsUnlockLevelPlaysItsShippedClipInTheTutorial) {
  ASSERT_TRUE(session.boot());
  const daojuXML& prop = *lackedByLevel().front();
  session.game().OnStartGuanKaGame(prop.nLockLv, 1);
  UIGuideCon* window = UIGuideCon::inst;
  ASSERT_TRUE(window);
  ASSERT_TRUE(t.stepUntil([&] { return window->sNowPlayVideo == prop.sVideo + ".mp4"; }, 5));
  EXPECT_TRUE(window->isShowing());
  const std::shared_ptr<Texture>& frame = window->rawimage->texture;
  ASSERT_TRUE(frame);
  // A portrait clip of the game: a board of many colours, and frames that move on.
  EXPECT_EQ(frame->width(), 270);
  EXPECT_EQ(frame->height(), 480);
  const auto colours = [&] {
    std::set<unsigned> seen;
    const auto& px = frame->rgba();
    for (size_t i = 0; i + 3 < px.size(); i += 4)
      seen.insert(unsigned(px[i] >> 4) << 8 | unsigned(px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
    return seen.size();
  };
  EXPECT_GT(colours(), 50u);
  const auto first = frame->rgba();
  t.advance(1.0);
  EXPECT_NE(frame->rgba(), first);
  EXPECT_TRUE(window->videoPlayer->isPlaying());
}

// A build without its clips and with no server: nothing is kept, nothing fails loudly, and the
// tutorial opens with its preview.
TEST_F(ShippedClips, WithoutShippedClipsNothingIsKeptAndTheTutorialShowsItsPreview) {
  AssetsWithoutClips assets;
  LogCapture log;
  ASSERT_TRUE(session.boot());
  const daojuXML& prop = *lackedByLevel().front();
  t.advance(0.5);
  session.game().OnStartGuanKaGame(prop.nLockLv, 1);
  UIGuideCon* window = UIGuideCon::inst;
  ASSERT_TRUE(window);
  ASSERT_TRUE(t.stepUntil([&] { return window->isShowing(); }, 5));
  t.advance(1.0);
  EXPECT_TRUE(keptVideos().empty());
  EXPECT_FALSE(PlayVideoManager::Instance->videoloading) << "the next request tries again";
  EXPECT_TRUE(window->sNowPlayVideo.empty());
  EXPECT_FALSE(window->rawimage->texture);
  EXPECT_TRUE(log.contains("no shipped clip"));
  for (const std::string& line : log.errors())
    EXPECT_EQ(line.find("PlayVideoManager"), std::string::npos) << line;
}

// A copy that fails half way (the disk is full) leaves no file that could pass for the clip, and
// the next request copies it whole.
TEST_F(ShippedClips, ACopyThatFailsLeavesNothingAndTheNextRequestCopiesItWhole) {
  {
    DiskFull full;
    LogCapture log;
    ASSERT_TRUE(session.boot());
    t.advance(0.5);
    EXPECT_TRUE(log.contains("cannot keep the shipped clip"));
  }
  EXPECT_TRUE(keptVideos().empty());
  EXPECT_FALSE(PlayVideoManager::Instance->videoloading);
  const std::string name = lackedByLevel().front()->sVideo + ".mp4";

  PlayVideoManager::Instance->OnDownLoadVideo(name);
  ASSERT_TRUE(t.stepUntil([&] { return PlayVideoManager::HasVideo(name); }, 1));
  std::string shipped, kept;
  ASSERT_TRUE(Storage::readFile(PlayVideoManager::BundledVideoPath(name), shipped));
  ASSERT_TRUE(Storage::readFile(PlayVideoManager::VideoPath(name), kept));
  EXPECT_TRUE(shipped == kept);
}
