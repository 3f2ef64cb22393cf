#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/TestEngine.h"

// A run that draws nothing computes no trail or particle, but plays still end on time and
// loops keep playing, as the game reads them.
TEST(RenderModule, WhenNothingDrawsEffectsKeepOnlyTheirPlayClock) {
  TestEngine t;
  t.platform().setDrawsFrames(false);
  GameObject* ball = GameObject::Create("ball");
  auto* trail = ball->AddComponent<TrailRenderer>();
  GameObject* once = GameObject::Create("once");
  once->SetActive(false);
  auto* burst = once->AddComponent<ParticleSystem>();
  burst->main.duration = 0.5f;
  once->SetActive(true);
  GameObject* looping = GameObject::Create("loop");
  looping->SetActive(false);
  auto* sparkle = looping->AddComponent<ParticleSystem>();
  sparkle->style = "sparkle";
  sparkle->main.loop = true;
  sparkle->main.duration = 0.5f;
  looping->SetActive(true);
  for (int i = 0; i < 12; ++i) {
    ball->transform().setPosition({0, 0, i * 0.5f});
    t.step();
  }
  EXPECT_TRUE(trail->samples().empty());
  EXPECT_EQ(burst->particleCount(), 0);
  EXPECT_TRUE(burst->isPlaying());
  t.advance(0.4);
  EXPECT_FALSE(burst->isPlaying());
  EXPECT_TRUE(sparkle->isPlaying());
  EXPECT_EQ(sparkle->particleCount(), 0);

  // Drawing again: the effects pick up where their clocks are.
  t.platform().setDrawsFrames(true);
  t.advance(0.2);
  EXPECT_FALSE(trail->samples().empty());
  EXPECT_GT(sparkle->particleCount(), 0);
}
