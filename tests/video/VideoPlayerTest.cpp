/*
 * Runs a VideoPlayer on a small fixture clip under a test engine whose time the tests advance
 * themselves, then checks playback through the texture's version, its pixels and the player's
 * state flags. Each test creates the engine before the game object that carries the player.
 */
#include <gtest/gtest.h>

#include "engine/video/VideoPlayer.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

namespace {
VideoPlayer* player(bool loop) {
  auto* p = GameObject::Create("video")->AddComponent<VideoPlayer>();
  p->url = BV_TEST_FIXTURES "/clip.mp4";
  p->isLooping = loop;
  return p;
}
}  // namespace

TEST(VideoPlayer, PlaysTheClipIntoItsTextureOnTimeAndEnds) {
  TestEngine t;
  VideoPlayer* video = player(false);
  video->Prepare();
  ASSERT_TRUE(video->isPrepared()) << video->error();
  video->Play();
  ASSERT_EQ(video->texture().width(), 64);
  ASSERT_EQ(video->texture().height(), 48);
  const uint64_t first = video->texture().version();
  t.advance(0.5);
  // Ten frames a second: about five more frames by now, not one per engine frame.
  const uint64_t half = video->texture().version();
  // The bounds leave one picture of slack either way, as the first one may fall just before or
  // after the reading above.
  EXPECT_GE(half - first, 4u);
  EXPECT_LE(half - first, 6u);
  EXPECT_TRUE(video->isPlaying());
  const auto& px = video->texture().rgba();
  int lit = 0;
  // A pixel counts as lit when its three channels add up to more than 150; more than 768 of the
  // 3072 must be.
  for (size_t i = 0; i < px.size(); i += 4) lit += px[i] + px[i + 1] + px[i + 2] > 150 ? 1 : 0;
  EXPECT_GT(lit, 64 * 48 / 4) << "the test picture is mostly bright bars";
  t.advance(1.0);
  EXPECT_FALSE(video->isPlaying());
}

TEST(VideoPlayer, LoopingKeepsPlayingPastTheEnd) {
  TestEngine t;
  VideoPlayer* video = player(true);
  video->Play();
  t.advance(2.5);
  EXPECT_TRUE(video->isPlaying());
  // 2.5 s at ten pictures a second is about 25 updates, more than a single pass of the clip could
  // give.
  EXPECT_GE(video->texture().version(), 22u);
}

TEST(VideoPlayer, AMissingFileIsLoggedAndNeverPrepared) {
  TestEngine t;
  LogCapture log;
  auto* video = GameObject::Create("video")->AddComponent<VideoPlayer>();
  video->url = t.dataDir().path() + "/none.mp4";
  video->Play();
  t.advance(0.2);
  EXPECT_FALSE(video->isPrepared());
  EXPECT_FALSE(video->isPlaying());
  // Several engine frames pass in 0.2 s, so a count of one also shows that the failure is not
  // reported again on each frame.
  EXPECT_EQ(log.count("[video]"), 1);
}
