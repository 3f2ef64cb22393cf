#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "harness/PlaySession.h"
#include "services/AdsManager.h"
#include "services/CNorvik.h"
#include "services/DesktopSdk.h"
#include "services/RewardVideoStandIn.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WindowFixture.h"

namespace {
class StandIn : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk = &static_cast<DesktopSdk&>(NativeSdk::install(std::make_unique<DesktopSdk>()));
    ASSERT_TRUE(session.boot());
    standIn = RewardVideoStandIn::inst;
    ASSERT_TRUE(standIn);
    // Only Hud is recorded, so the tests ask with types 2 and 6, which report to it.
    CNorvik::inst->setReceiver(CNorvik::Receiver::Hud,
                               [this](int, int, int code) { codes.push_back(code); });
  }
  TestEngine t;
  PlaySession session{t.engine(), t.platform()};
  DesktopSdk* sdk = nullptr;
  RewardVideoStandIn* standIn = nullptr;
  std::vector<int> codes;
};
}  // namespace

TEST_F(StandIn, ShowsAVideoOnlyWhenThePlayerAsksAndPaysWhenWatchedToTheEnd) {
  // A video loads, but nothing is shown without a request.
  for (int frame = 0; frame < 600; ++frame) {
    // Long enough for a video to load, as the check after the loop confirms.
    t.step();
    ASSERT_FALSE(standIn->isShowing());
  }
  EXPECT_TRUE(sdk->hasRewardVideo());

  EXPECT_TRUE(CNorvik::inst->OnShowRewardVideo(2, -1));
  t.step();
  ASSERT_TRUE(standIn->isShowing());
  EXPECT_TRUE(standIn->oPlayer->activeInHierarchy());
  t.advance(standIn->fVideoLength - 0.5);
  EXPECT_TRUE(standIn->isShowing());
  EXPECT_TRUE(codes.empty());
  // With just under half a second left the countdown still shows 1, not 0.
  EXPECT_EQ(standIn->tTime->text, "1");
  t.advance(1);
  EXPECT_FALSE(standIn->isShowing());
  EXPECT_FALSE(standIn->oPlayer->activeSelf());
  EXPECT_EQ(codes, std::vector<int>{CNorvik::kWatched});
}

TEST_F(StandIn, TheCloseButtonGivesTheVideoUp) {
  t.advance(standIn->fLoadTime + 0.1);
  ASSERT_TRUE(CNorvik::inst->OnShowRewardVideo(6, -1));
  t.advance(1);
  window_test::click(t, standIn->oCloseBut.get());
  t.step();
  EXPECT_FALSE(standIn->isShowing());
  EXPECT_EQ(codes, std::vector<int>{CNorvik::kGivenUp});
  // Asked again at once: the next video is still loading, so the front waits for it.
  EXPECT_FALSE(CNorvik::inst->OnShowRewardVideo(6, -1));
  // The next video has to load within this wait, so fLoadTime must stay below kWaitSeconds for it
  // to be showing here.
  t.advance(CNorvik::kWaitSeconds + 0.1);
  EXPECT_TRUE(standIn->isShowing());
}

TEST_F(StandIn, WaitsAsleepWithAVideoLoadedAndLoadsAnotherOnceItIsTakenAway) {
  t.advance(standIn->fLoadTime + 0.1);
  ASSERT_TRUE(sdk->hasRewardVideo());
  t.step();
  EXPECT_TRUE(standIn->hooksAsleep(Component::kUpdate));
  ASSERT_TRUE(Plumet::AdsManager::instance);
  EXPECT_TRUE(Plumet::AdsManager::instance->hooksAsleep(Component::kUpdate));

  // Taken away without a message: the next one still loads on time.
  sdk->setVideoAvailable(false);
  t.advance(standIn->fLoadTime - 0.2);
  EXPECT_FALSE(sdk->hasRewardVideo());
  t.advance(0.4);
  EXPECT_TRUE(sdk->hasRewardVideo());
}
