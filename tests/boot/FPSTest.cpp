#include <gtest/gtest.h>

#include <cmath>

#include "boot/FPS.h"
#include "boot/gameRoot.h"
#include "scene/BootScene.h"
#include "tests/support/TestEngine.h"

TEST(FPS, AveragesFramesOverHalfSecondsAndSkipsPausedFrames) {
  TestEngine t;
  gameRoot* root = BootScene::Build();
  ASSERT_TRUE(root->fps);
  t.advance(0.55);
  EXPECT_NEAR(root->fps->fFps, 60, 0.5);
  EXPECT_EQ(root->fps->text(), "FPS:60 , Pools:0 ");
  t.platform().setFrameSeconds(1.0 / 30);
  t.advance(1.2);
  EXPECT_NEAR(root->fps->fFps, 30, 0.5);
  root->GamePause(true);
  t.advance(2);
  EXPECT_TRUE(std::isfinite(root->fps->fFps)) << "frames without scaled time are not counted";
  EXPECT_NEAR(root->fps->fFps, 30, 0.5);
}
