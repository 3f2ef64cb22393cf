#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "gameplay/GameContrl.h"
#include "harness/PlaySession.h"
#include "hud/PlayVideoManager.h"
#include "hud/UIGuideCon.h"
#include "profile/NetLiving.h"
#include "tests/support/AssetsWithoutClips.h"
#include "tests/support/LocalServer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

namespace {
constexpr double kNetworkSeconds = 15;
constexpr const char* kVideoPath = "/marlowen/newvideo/";

std::string clip() {
  std::string bytes;
  EXPECT_TRUE(Storage::readFile(BV_TEST_FIXTURES "/clip.mp4", bytes));
  return bytes;
}

// Every file of a video, finished or not.
std::vector<std::string> videoFiles(bool finishedOnly = false) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Storage::persistentDataPath())) {
    const std::string name = e.path().filename().string();
    const size_t at = name.find(".mp4");
    if (at != std::string::npos && (!finishedOnly || at + 4 == name.size())) names.push_back(name);
  }
  return names;
}

// The booted game with its video server on 127.0.0.1; videos are asked for in order and one at
// a time is checked by the server.
class TutorialVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    server.server().Get(R"(/marlowen/newvideo/(\w+)\.mp4)",
                        [this](const httplib::Request& req, httplib::Response& res) {
                          if (++running > 1) overlapped = true;
                          {
                            std::lock_guard lock(mutex);
                            asked.push_back(req.matches[1]);
                          }
                          res.set_content(video, "video/mp4");
                          --running;
                        });
    server.start();
  }
  void TearDown() override { globalData::videoCDNHost.clear(); }

  void boot(bool withServer) {
    if (withServer) globalData::videoCDNHost = server.url("");
    ASSERT_TRUE(session.boot());
    window = UIGuideCon::inst;
    ASSERT_TRUE(window);
    ASSERT_FALSE(window->isShowing()) << "no tutorial before a level asks for one";
    hero = session.root().HeroPlayer;
  }
  // The first prop the new player does not hold.
  int lackedProp() const {
    for (const auto& [id, prop] : session.root().dapjuXmlDict) {
      if (prop.nLockLv != 0 && !hero->userData.szSkillData.contains(id)) return id;
    }
    return -1;
  }
  std::vector<std::string> askedSoFar() {
    std::lock_guard lock(mutex);
    return asked;
  }

  TestEngine t;
  // These are the server's tests: no shipped clip stands in for a download.
  AssetsWithoutClips assets;
  // The server's handler uses these, so they are declared before the server and outlive its
  // thread: a test may end while the store still fetches other videos.
  std::string video = clip();
  std::mutex mutex;
  std::vector<std::string> asked;
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  LocalServer server;
  PlaySession session{t.engine(), t.platform()};
  UIGuideCon* window = nullptr;
  std::shared_ptr<NetLiving> hero;
};
}  // namespace

TEST_F(TutorialVideo, DownloadsTheMissingVideosOneAtATimeByUnlockLevel) {
  boot(true);
  std::vector<std::string> expected;
  std::vector<std::pair<int, std::string>> byLevel;
  for (const auto& [id, prop] : session.root().dapjuXmlDict) {
    if (prop.nLockLv != 0 && !hero->userData.szSkillData.contains(id)) {
      byLevel.emplace_back(prop.nLockLv, prop.sVideo);
    }
  }
  std::sort(byLevel.begin(), byLevel.end());
  for (const auto& entry : byLevel) expected.push_back(entry.second);
  ASSERT_FALSE(expected.empty());
  ASSERT_TRUE(t.stepUntilRealTime(
      [&] {
        return videoFiles(true).size() == expected.size() &&
               !PlayVideoManager::Instance->videoloading;
      },
      kNetworkSeconds));
  EXPECT_EQ(videoFiles().size(), expected.size());
  EXPECT_EQ(askedSoFar(), expected);
  EXPECT_FALSE(overlapped);
  for (const std::string& name : expected) {
    std::string stored;
    ASSERT_TRUE(Storage::readFile(PlayVideoManager::VideoPath(name + ".mp4"), stored));
    EXPECT_EQ(stored, video);
  }

  // A player who holds five props downloads nothing ahead of need.
  std::filesystem::remove(PlayVideoManager::VideoPath(expected[0] + ".mp4"));
  for (int id = 1; id <= 5; ++id) hero->userData.szSkillData.set(100 + id, 1);
  PlayVideoManager::Instance->CheckLoadSkillVideo(hero);
  t.advance(0.5);
  EXPECT_EQ(askedSoFar().size(), expected.size());
}

TEST_F(TutorialVideo, TheWindowPlaysTheDownloadedVideoLoopingAndStopsOnClose) {
  boot(false);  // nothing downloads ahead of the window
  globalData::videoCDNHost = server.url("");
  const int prop = lackedProp();
  ASSERT_GT(prop, 0);
  session.game().nStartGame = 2;
  window->OpenUI(hero, prop);
  EXPECT_FALSE(window->tTitleName->text.empty());
  EXPECT_FALSE(window->tDesc->text.empty());
  // The video is not here yet: the window asks the store, and plays it once it arrives.
  ASSERT_TRUE(t.stepUntilRealTime([&] { return !window->sNowPlayVideo.empty(); }, kNetworkSeconds));
  EXPECT_EQ(window->sNowPlayVideo, window->sVideoName);
  ASSERT_TRUE(window->rawimage->texture);
  EXPECT_TRUE(window->rawimage->gameObject()->activeInHierarchy());
  EXPECT_EQ(window->rawimage->texture->width(), 64);
  const auto first = window->rawimage->texture->rgba();
  t.advance(0.5);
  EXPECT_NE(window->rawimage->texture->rgba(), first) << "frames should move on";
  // The one-second clip loops.
  t.advance(1.5);
  EXPECT_TRUE(window->videoPlayer->isPlaying());
  EXPECT_GT(window->videoPlayer->time(), 1.5);

  window->onUIClose();
  t.advance(0.5);
  EXPECT_FALSE(window->isShowing());
  EXPECT_EQ(session.game().nStartGame, 1);
  EXPECT_FALSE(window->videoPlayer->isPlaying());
  EXPECT_TRUE(window->sNowPlayVideo.empty());

  // Opened again, the stored video plays at once, without a download.
  // (Other props' videos may still be fetched by the store's chain meanwhile.)
  const std::string base = window->sVideoName.substr(0, window->sVideoName.size() - 4);
  const auto timesAsked = [&] {
    const auto all = askedSoFar();
    return std::count(all.begin(), all.end(), base);
  };
  EXPECT_EQ(timesAsked(), 1);
  window->OpenUI(hero, prop);
  t.advance(0.4);
  EXPECT_EQ(window->sNowPlayVideo, window->sVideoName);
  EXPECT_EQ(timesAsked(), 1);
}

// A broken download leaves no file that could later pass for the video, says so in the log,
// and the window keeps its preview.
TEST_F(TutorialVideo, BrokenDownloadsLeaveNoFileAndNoVideo) {
  boot(false);
  const int prop = lackedProp();
  ASSERT_GT(prop, 0);
  LocalServer broken;
  const std::string name = session.root().dapjuXmlDict.find(prop)->sVideo + ".mp4";
  broken.server().Get(std::string("/missing") + kVideoPath + name,
                      [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
  broken.serveCutOff(std::string("/cut") + kVideoPath + name, 50'000, 20'000);
  broken.serveStall(std::string("/stall") + kVideoPath + name);
  broken.start();
  for (const char* fault : {"/missing", "/cut", "/stall"}) {
    globalData::videoCDNHost = broken.url(fault);
    LogCapture log;
    window->OpenUI(hero, prop);
    // NOTE: a 404 from the local server can be back within a frame, so wait for the failure
    // itself rather than first catching the download in flight.
    ASSERT_TRUE(t.stepUntilRealTime(
        [&] {
          return log.contains("download failed") && !PlayVideoManager::Instance->videoloading;
        },
        kNetworkSeconds))
        << fault;
    EXPECT_TRUE(videoFiles().empty()) << fault;
    EXPECT_FALSE(PlayVideoManager::HasVideo(name)) << fault;
    EXPECT_TRUE(window->sNowPlayVideo.empty()) << fault;
    EXPECT_FALSE(window->rawimage->texture) << fault;
    window->onUIClose();
    t.advance(0.5);
  }
}
