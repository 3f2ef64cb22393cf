/*
 * Checks the life of particle effects: when they start, how many particles are alive, and when
 * they end. Each test builds a system through one helper, then steps the engine and reads the
 * particles, which appear only once a frame has run. Lifetimes and durations are short, so a
 * second or less of engine time covers a whole play.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "tests/support/TestEngine.h"

namespace {
// Returns a system that is already playing, since showing the object starts it. The object owns
// the system, and the position is set before the play because the random pattern depends on it.
ParticleSystem* makeSystem(const char* style, Vector3 at = {0, 0, 0}) {
  GameObject* go = GameObject::Create(style);
  go->transform().setPosition(at);
  // Configured while hidden, as a template is, so the first play uses these settings.
  go->SetActive(false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->style = style;
  ps->main.maxParticles = 20;
  ps->main.startLifetime = 0.5f;
  ps->main.duration = 0.5f;
  go->SetActive(true);
  return ps;
}

// Copies the positions of the live particles only, so they can be compared or shifted without
// touching the system.
std::vector<Vector3> positions(const ParticleSystem& ps) {
  std::vector<Vector3> out;
  for (int i = 0; i < ps.particleCount(); ++i) out.push_back(ps.particles()[i].position);
  return out;
}
}  // namespace

TEST(ParticleSystem, BurstPlaysOnActivationFliesOutAndDiesAfterItsLifetime) {
  TestEngine t;
  ParticleSystem* ps = makeSystem("burst");
  // Set after the play, as a pooled effect does: the burst still takes it.
  ps->main.startColor = {1, 0, 0, 1};
  EXPECT_EQ(ps->particleCount(), 0);
  t.advance(0.2);
  ASSERT_EQ(ps->particleCount(), 20);
  for (const Vector3& p : positions(*ps)) EXPECT_GT(glm::length(p), 0.1f);
  EXPECT_EQ(ps->particles()[0].color, (Color{1, 0, 0, 1}));
  // 0.6 s have now passed, more than the 0.5 s lifetime.
  t.advance(0.4);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystem, SameSeedAndPlaceGiveTheSameParticlesAndPlacesDiffer) {
  TestEngine t;
  ParticleSystem* a = makeSystem("burst", {1, 0, 2});
  ParticleSystem* b = makeSystem("burst", {1, 0, 2});
  ParticleSystem* c = makeSystem("burst", {4, 0, 2});
  t.advance(0.1);
  EXPECT_EQ(positions(*a), positions(*b));
  std::vector<Vector3> shifted = positions(*c);
  // Takes out the 3 units between the two places; what still differs is the pattern itself.
  for (Vector3& p : shifted) p -= Vector3(3, 0, 0);
  EXPECT_NE(positions(*a), shifted);
}

TEST(ParticleSystem, SparkleSpreadsOverItsDurationAndLoopKeepsEmitting) {
  TestEngine t;
  ParticleSystem* ps = makeSystem("sparkle");
  ps->main.loop = true;
  ps->main.duration = 1;
  ps->main.startLifetime = 0.3f;
  // Showing the object already began a play with the helper's settings, so play again with the
  // looping ones.
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 0);
  t.advance(0.5);
  EXPECT_GT(ps->particleCount(), 0);
  // Halfway through the 1 s duration part of the 20 are still to come, and those older than 0.3 s
  // are gone.
  EXPECT_LT(ps->particleCount(), 20);
  t.advance(2.0);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_GT(ps->particleCount(), 0);
  ps->Stop();
  // Stopping ends the emission; the particles already out live on for at most their 0.3 s.
  t.advance(0.5);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, HidingClearsAndShowingAgainReplays) {
  TestEngine t;
  ParticleSystem* ps = makeSystem("ring");
  t.advance(0.6);
  EXPECT_FALSE(ps->IsAlive());
  ps->gameObject()->SetActive(false);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
  t.step();
  EXPECT_EQ(ps->particleCount(), 20);
  ps->gameObject()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystem, FrozenWhileTimeIsStopped) {
  TestEngine t;
  ParticleSystem* ps = makeSystem("burst");
  // One frame lets the burst come out before time stops.
  t.step();
  Time::setTimeScale(0);
  // Twice the lifetime: particles aged by unscaled time would all be gone.
  t.advance(1.0);
  EXPECT_EQ(ps->particleCount(), 20);
  Time::setTimeScale(1);
  t.advance(1.0);
  EXPECT_EQ(ps->particleCount(), 0);
}
