/*
 * Drives reward video requests through CNorvik in a booted game and checks which receiver hears
 * the result and with which type, parameter and code. The fixture puts a recorder on every
 * receiver, and each case decides through DesktopSdk whether a video is there and how it ends. An
 * ending set on the sdk needs an engine step before it is delivered, while a cancel is delivered
 * within the call. The analytics file is read back to check how each request was reported.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "boot/gameRoot.h"
#include "engine/core/GameObject.h"
#include "harness/PlaySession.h"
#include "lobby/UICanvasCon.h"
#include "profile/NetLiving.h"
#include "services/CNorvik.h"
#include "services/DesktopSdk.h"
#include "services/RewardVideoStandIn.h"
#include "tests/support/TestEngine.h"

namespace {
using Receiver = CNorvik::Receiver;

struct Delivery {
  Receiver receiver;
  int type, param, code;
  // Lets whole lists be compared, so a missing, extra or misplaced delivery fails a case.
  bool operator==(const Delivery&) const = default;
};

// The booted game with every receiver registered and recording what reaches it.
class AdsFront : public ::testing::Test {
 protected:
  void SetUp() override {
    // Installed before the boot, so the game starts up on this sdk. The cast holds because the
    // object installed is the DesktopSdk made here.
    sdk = &static_cast<DesktopSdk&>(NativeSdk::install(std::make_unique<DesktopSdk>()));
    ASSERT_TRUE(session.boot());
    ASSERT_TRUE(CNorvik::inst);
    // Videos load only when a case says so.
    RewardVideoStandIn::inst->bAutoLoad = false;
    front = CNorvik::inst;
    ASSERT_TRUE(UICanvasCon::inst);
    loading = UICanvasCon::inst->AdLoading.get();
    ASSERT_TRUE(loading);
    for (int r = 0; r < static_cast<int>(Receiver::Count); ++r) {
      const auto receiver = static_cast<Receiver>(r);
      front->setReceiver(
          receiver,
          [this, receiver](int type, int param, int code) {
            got.push_back({receiver, type, param, code});
          },
          [this, receiver] { return open[static_cast<int>(receiver)]; });
    }
  }

  // Reads the whole file anew on each call, so the result has every record of that name so far,
  // oldest first. Records without a name are skipped.
  std::vector<nlohmann::json> events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    std::ifstream in(DesktopSdk::analyticsPath());
    for (std::string line; std::getline(in, line);) {
      auto record = nlohmann::json::parse(line);
      if (record.value("name", "") == name) found.push_back(record["data"]);
    }
    return found;
  }

  // Declared before session, which is built from its engine and platform and must be destroyed
  // first.
  TestEngine t;
  PlaySession session{t.engine(), t.platform()};
  DesktopSdk* sdk = nullptr;
  CNorvik* front = nullptr;
  GameObject* loading = nullptr;
  // Read at the moment a receiver is asked whether it is open, so a case can change it without
  // registering again. A receiver with no value listed here would start as not open.
  bool open[static_cast<int>(Receiver::Count)] = {true, true, true, true, true, true};
  std::vector<Delivery> got;
};
}  // namespace

TEST_F(AdsFront, WatchedVideoPaysTheAskingReceiverAndCountsIt) {
  sdk->setVideoAvailable(true);
  const int watchedBefore = session.root().HeroPlayer->userData.ADRewardNum;
  EXPECT_TRUE(front->OnShowRewardVideo(1, 2));
  EXPECT_TRUE(sdk->isPlayingVideo());
  EXPECT_FALSE(loading->activeSelf());
  sdk->completeVideo();
  t.step();
  EXPECT_EQ(got, (std::vector<Delivery>{{Receiver::Hud, 1, 2, CNorvik::kWatched}}));
  EXPECT_EQ(session.root().HeroPlayer->userData.ADRewardNum, watchedBefore + 1);
  // Once the result is delivered, no request is left: both fields are back at -1.
  EXPECT_EQ(front->rewardType, -1);
  EXPECT_EQ(front->nAdsParam, -1);
  ASSERT_EQ(events("ShowVideoAds").size(), 1u);
  EXPECT_EQ(events("ShowVideoAds")[0]["type"], 1);
  ASSERT_EQ(events("VideoAdsOver").size(), 1u);
  EXPECT_EQ(events("VideoAdsOver")[0]["type"], 1);
}

// Who hears of each type, and with which code, for every way a video ends.
TEST_F(AdsFront, EachOutcomeReachesTheReceiverOfItsTypeWithItsCode) {
  enum End { Complete, CloseEarly, PlayError };
  struct Case {
    int type;
    End end;
    std::vector<Receiver> closed;  // receivers not open at the time
    std::vector<Delivery> expected;
  };
  // A watched video gives 1, but the failure code depends on the type: 0 for types 2, 4 and 5, -1
  // for 6, 9 and 10. Type 4 falls back to HudOutcomeOnly when Shop is not open, while type 5 has
  // no second receiver. Types 3 and 11 reach nobody even when watched.
  const std::vector<Case> cases = {
      {2, PlayError, {}, {{Receiver::Hud, 2, 7, 0}}},
      {6, CloseEarly, {}, {{Receiver::Hud, 6, 7, -1}}},
      {7, Complete, {}, {{Receiver::Hud, 7, 7, 1}}},
      {4, CloseEarly, {}, {{Receiver::Shop, 4, 7, 0}}},
      {4, Complete, {Receiver::Shop}, {{Receiver::HudOutcomeOnly, 4, 7, 1}}},
      {4, Complete, {Receiver::Shop, Receiver::HudOutcomeOnly}, {}},
      {5, CloseEarly, {}, {{Receiver::StarReward, 5, 7, 0}}},
      {5, Complete, {Receiver::StarReward}, {}},
      {8, Complete, {}, {{Receiver::Skins, 8, 7, 1}}},
      {9, CloseEarly, {}, {{Receiver::Lobby, 9, 7, -1}}},
      {10, PlayError, {}, {{Receiver::Lobby, 10, 7, -1}}},
      {3, Complete, {}, {}},
      {11, Complete, {}, {}},
  };
  for (const Case& c : cases) {
    // All cases run in one game, so what the previous one left is cleared first.
    got.clear();
    for (bool& o : open) o = true;
    for (Receiver r : c.closed) open[static_cast<int>(r)] = false;
    // Showing a video uses it up, so each case needs a new one.
    sdk->setVideoAvailable(true);
    ASSERT_TRUE(front->OnShowRewardVideo(c.type, 7));
    if (c.end == Complete) sdk->completeVideo();
    if (c.end == CloseEarly) sdk->closeVideoEarly();
    if (c.end == PlayError) sdk->failVideo();
    t.step();
    EXPECT_EQ(got, c.expected) << "type " << c.type << " end " << c.end;
  }
  // An early close is reported with the request's own type and parameter.
  const auto over = events("VideoAdsOver");
  ASSERT_FALSE(over.empty());
  // This is the second case, type 6 closed early: the play error before it wrote no such record.
  // The request's type is stored as "reason", and "type" holds the outcome, 2 for an early close
  // against 1 for a watched video.
  EXPECT_EQ(over[0], (nlohmann::json{{"idx", session.root().HeroPlayer->userData.lv},
                                     {"reason", 6},
                                     {"type", 2},
                                     {"nSkillId", 7}}));
}

TEST_F(AdsFront, WithNoVideoLoadedTheRequestWaitsFiveSecondsUnderTheOverlay) {
  EXPECT_FALSE(front->OnShowRewardVideo(2, -1));
  EXPECT_TRUE(loading->activeSelf());
  // The two advances stop 0.1 s before and 0.1 s after the end of the wait.
  t.advance(CNorvik::kWaitSeconds - 0.1);
  EXPECT_TRUE(loading->activeSelf());
  EXPECT_TRUE(got.empty());
  t.advance(0.2);
  EXPECT_FALSE(loading->activeSelf());
  // No video came: the revive's receiver hears of the failure.
  EXPECT_EQ(got, (std::vector<Delivery>{{Receiver::Hud, 2, -1, 0}}));
  EXPECT_FALSE(sdk->isPlayingVideo());

  // A video that loads during the wait plays when the wait ends; a second request restarted it.
  got.clear();
  front->OnShowRewardVideo(1, 0);
  t.advance(2);
  front->OnShowRewardVideo(6, 3);
  sdk->setVideoAvailable(true);
  // This point is 1.5 s past the end of the first request's wait, so a video playing here would
  // mean the second request had not restarted it.
  t.advance(CNorvik::kWaitSeconds - 0.5);
  EXPECT_FALSE(sdk->isPlayingVideo());
  t.advance(1);
  ASSERT_TRUE(sdk->isPlayingVideo());
  sdk->completeVideo();
  t.step();
  // The request that was replaced gets no delivery at all, not even a failure.
  EXPECT_EQ(got, (std::vector<Delivery>{{Receiver::Hud, 6, 3, 1}}));
  std::vector<int> statuses;
  for (const auto& e : events("ShowVideoAds")) statuses.push_back(e["type"]);
  // 0 is the wait that ended without a video, 3 the video played after waiting. The replaced
  // request wrote no record.
  EXPECT_EQ(statuses, (std::vector<int>{0, 3}));
}

TEST_F(AdsFront, CancelFailsOnlyTheRequestOfThatType) {
  front->OnShowRewardVideo(10, 42);
  // Types 9 and 10 both report to Lobby, so this shows that the type is matched, not the receiver.
  front->OnCancelRewardVideo(9);
  EXPECT_TRUE(got.empty());
  front->OnCancelRewardVideo(10);
  EXPECT_EQ(got, (std::vector<Delivery>{{Receiver::Lobby, 10, 42, -1}}));
  EXPECT_FALSE(loading->activeSelf());
  // The wait ends with nothing left to play.
  t.advance(CNorvik::kWaitSeconds + 0.1);
  // Still the one delivery from the cancel: the end of the wait does not report the failure again.
  EXPECT_EQ(got.size(), 1u);
  EXPECT_FALSE(sdk->isPlayingVideo());
  EXPECT_EQ(events("ShowVideoAds").back()["type"], 2);
}
