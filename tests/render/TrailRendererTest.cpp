/*
 * Checks which samples a trail holds as its object moves, rests, is hidden or stops emitting. A
 * sample is dropped once it is older than the trail's time.
 */
#include <gtest/gtest.h>

#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "tests/support/TestEngine.h"

TEST(TrailRenderer, KeepsOnlySamplesYoungerThanItsTimeAndClearsWhenReused) {
  TestEngine t;
  GameObject* ball = GameObject::Create("ball");
  auto* trail = ball->AddComponent<TrailRenderer>();
  trail->time = 0.25f;
  for (int i = 0; i < 30; ++i) {
    ball->transform().setPosition({0, 0, i * 0.5f});
    t.step();
  }
  const auto& samples = trail->samples();
  // A quarter of a second is about 15 frames at 60 per second; the bounds allow one either way.
  ASSERT_GE(samples.size(), 14u);
  ASSERT_LE(samples.size(), 16u);
  EXPECT_FLOAT_EQ(samples.back().position.z, 29 * 0.5f);
  EXPECT_GE(samples.front().time, Time::time() - 0.25f - 1e-4f);

  // Hiding must empty the trail, or a reused ball would draw a streak from its old place to the
  // new one.
  ball->SetActive(false);
  ball->transform().setPosition({5, 0, 0});
  ball->SetActive(true);
  t.step();
  ASSERT_EQ(trail->samples().size(), 1u);
  EXPECT_FLOAT_EQ(trail->samples()[0].position.x, 5);
}

TEST(TrailRenderer, StandingStillKeepsOneHeadAndStoppedEmittingFadesOut) {
  TestEngine t;
  GameObject* ball = GameObject::Create("ball");
  auto* trail = ball->AddComponent<TrailRenderer>();
  t.advance(1.0);
  // A trail that added a sample on every frame would hold many more here.
  EXPECT_LE(trail->samples().size(), 2u);
  trail->emitting = false;
  t.advance(1.0);
  EXPECT_TRUE(trail->samples().empty());
}
