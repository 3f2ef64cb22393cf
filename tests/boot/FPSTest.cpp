/*
 * Checks the frame-rate counter on the booted scene: the average it computes, the text it builds
 * and when its label is visible. The simulated platform sets the frame length, so the expected
 * rates are exact enough to compare.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "boot/FPS.h"
#include "boot/gameRoot.h"
#include "engine/ui/Text.h"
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
  // Long enough for the window that mixes both frame lengths to close and a pure 30 fps one to
  // follow.
  t.advance(1.2);
  EXPECT_NEAR(root->fps->fFps, 30, 0.5);
  root->GamePause(true);
  // Paused frames have a scaled length of 0; averaging over them would divide by zero.
  t.advance(2);
  EXPECT_TRUE(std::isfinite(root->fps->fFps)) << "frames without scaled time are not counted";
  EXPECT_NEAR(root->fps->fFps, 30, 0.5);
}

TEST(FPS, TheTextIsDrawnOnlyWhileShown) {
  TestEngine t;
  gameRoot* root = BootScene::Build();
  ASSERT_TRUE(root->fps && root->fps->label);
  t.stepUntil(
      [&] {
        return root->bootState == BootState::Finished || root->bootState == BootState::Failed;
      },
      5);
  ASSERT_EQ(root->bootState, BootState::Finished) << root->bootError;
  Text& label = *root->fps->label;
  EXPECT_FALSE(label.gameObject()->activeInHierarchy()) << "a fresh record has fpsShow 0";
  root->fps->showFps = true;
  // Over half a second, so a fresh average has been written.
  t.advance(0.6);
  EXPECT_TRUE(label.gameObject()->activeInHierarchy());
  EXPECT_EQ(label.text, "FPS:60 , Pools:0 ");
  EXPECT_EQ(label.fontSize, 50);
  EXPECT_EQ(label.color, Color::red());
  root->fps->showFps = false;
  t.step();
  EXPECT_FALSE(label.gameObject()->activeInHierarchy());
}
