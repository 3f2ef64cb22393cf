/*
 * Tests DesktopSdk through the Plumet classes that the game calls: video messages, the analytics
 * file and the device tools. Video messages are queued and reach the AdsManager events only when
 * the engine steps, whereas analytics records can be read from the file right after the call. Each
 * test installs its own sdk before using those classes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/CommomUtils.h"
#include "services/DesktopSdk.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

namespace {
// parse throws on a line that is not complete JSON, so a broken record fails the test instead of
// being skipped.
std::vector<nlohmann::json> analyticsLines() {
  std::vector<nlohmann::json> lines;
  std::ifstream in(DesktopSdk::analyticsPath());
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Puts all the events into one list, so their order relative to each other can be checked.
struct Outcomes {
  std::vector<std::string> seen;
  // The handlers keep a pointer to this object, so it must stay where it is while the events can
  // still be raised.
  void attach(Plumet::AdsManager& ads) {
    ads.onRewardLoaded += [this] { seen.push_back("loaded"); };
    ads.onRewardOpen += [this] { seen.push_back("open"); };
    ads.onRewardComplete += [this] { seen.push_back("complete"); };
    ads.onRewardInterupt += [this] { seen.push_back("closed"); };
    ads.onRewardPlayError += [this] { seen.push_back("error"); };
  }
};
}  // namespace

TEST(DesktopSdk, VideoOutcomesReachTheAdsEventsOnTheNextFrame) {
  TestEngine t;
  auto& sdk = static_cast<DesktopSdk&>(NativeSdk::install(std::make_unique<DesktopSdk>()));
  LogCapture log;
  auto* ads = GameObject::Create("ads", nullptr)->AddComponent<Plumet::AdsManager>();
  ads->debug = true;  // as the scene sets it
  Outcomes outcomes;
  outcomes.attach(*ads);
  // The sdk's ready message also arrives with a frame, so the flag is checked after a step.
  t.step();
  EXPECT_TRUE(ads->isInitAdsSucceed);
  EXPECT_TRUE(log.contains("DesktopSdk: ads ready (debug)"));

  EXPECT_FALSE(ads->IsAvailableRewardVideo());
  ads->ShowRewardVideo();  // nothing loaded
  sdk.setVideoAvailable(true);
  ads->ShowRewardVideo();
  // The video being shown no longer counts as available.
  EXPECT_FALSE(ads->IsAvailableRewardVideo());
  // By now an error, a load and an opening are waiting, and none has been delivered.
  EXPECT_TRUE(outcomes.seen.empty());
  sdk.completeVideo();
  t.step();
  // No step inside the loop: both rounds queue three messages each, and the single step after it
  // must deliver all six in the order they were made.
  for (auto end : {&DesktopSdk::closeVideoEarly, &DesktopSdk::failVideo}) {
    sdk.setVideoAvailable(true);
    ads->ShowRewardVideo();
    (sdk.*end)();
  }
  sdk.completeVideo();  // nothing is playing: no message
  t.step();
  EXPECT_EQ(outcomes.seen,
            (std::vector<std::string>{"error", "loaded", "open", "complete", "loaded", "open",
                                      "closed", "loaded", "open", "error"}));
}

TEST(DesktopSdk, AnalyticsGoToOneJsonLineEachAndEmptyArgumentsAreNotSent) {
  TestEngine t;
  NativeSdk::install(std::make_unique<DesktopSdk>());
  Plumet::Analytics::SetThinkTrackEvent("levelwin", R"({"idx":1,"score":20})");
  Plumet::Analytics::SetThinkTrackEvent("", R"({"idx":1})");
  Plumet::Analytics::SetThinkTrackEvent("dead", "");
  Plumet::Analytics::SetThinkUser(R"({"diamond":5})");
  Plumet::Analytics::SetThinkUserOnce(R"({"level":1})");
  Plumet::Analytics::LogAdjustEvent("bvday1");
  Plumet::Analytics::LogAdjustEvent("");
  const auto lines = analyticsLines();
  // Seven calls, of which three have an empty name, data or token, leave four lines.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["kind"], "event");
  EXPECT_EQ(lines[0]["name"], "levelwin");
  EXPECT_EQ(lines[0]["data"]["score"], 20);
  // The time itself varies, so only its length is compared: 23 characters, down to the
  // milliseconds.
  EXPECT_EQ(lines[0]["time"].get<std::string>().size(),
            std::string("2026-12-22 23:05:09.123").size());
  EXPECT_EQ(lines[1]["kind"], "user");
  EXPECT_EQ(lines[2]["kind"], "user_once");
  EXPECT_EQ(lines[3]["kind"], "attribution");
  EXPECT_EQ(lines[3]["token"], "bvday1");
}

TEST(DesktopSdk, AFullAnalyticsFileMovesAsideAndOnlyOneOlderFileIsKept) {
  TestEngine t;
  NativeSdk::install(std::make_unique<DesktopSdk>());
  const std::string path = DesktopSdk::analyticsPath();
  // Writes exactly kAnalyticsMaxBytes, the newline included; binary mode keeps that newline to one
  // byte on every platform. Opening the stream this way also empties the file first.
  const auto fill = [&](char mark) {
    std::ofstream(path, std::ios::binary)
        << std::string(DesktopSdk::kAnalyticsMaxBytes - 1, mark) << '\n';
  };
  // The first record pushes the a's aside and starts a new file. The second fill overwrites that
  // file, "first" included, and the second record pushes the b's over the a's.
  fill('a');
  Plumet::Analytics::LogAdjustEvent("first");
  fill('b');
  Plumet::Analytics::LogAdjustEvent("second");
  // The full file went aside, replacing the older one; the new one holds the newest record.
  std::ifstream older(path + ".1", std::ios::binary);
  std::string kept;
  std::getline(older, kept);
  // getline drops the newline, hence one byte less than the full size.
  EXPECT_EQ(kept, std::string(DesktopSdk::kAnalyticsMaxBytes - 1, 'b'));
  const auto lines = analyticsLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["token"], "second");
  EXPECT_FALSE(std::filesystem::exists(path + ".2"));
}

TEST(DesktopSdk, DeviceToolsComeFromTheBuildAndThePlatform) {
  TestEngine t;
  NativeSdk::install(std::make_unique<DesktopSdk>());
  EXPECT_EQ(Plumet::CommomUtils::GetChannelName("CHANNEL"), "desktop");
  EXPECT_EQ(Plumet::CommomUtils::GetChannelName("OTHER"), "");
  // A literal, so a new version number has to be entered here too.
  EXPECT_EQ(Plumet::CommomUtils::GetVerName(), "0.1.0");
  Plumet::CommomUtils::Vibrator(50);
  EXPECT_EQ(t.platform().vibrations(), std::vector<int>{50});
  // The update package is offered as a web page; other kinds of address are not opened.
  Plumet::CommomUtils::DownloadPromotionUrl("https://example.org/bv.apk");
  Plumet::CommomUtils::DownloadPromotionUrl("file:///etc/passwd");
  // The whole list is compared, so the second address must have left no entry.
  EXPECT_EQ(t.platform().openedUrls(), std::vector<std::string>{"https://example.org/bv.apk"});
}
