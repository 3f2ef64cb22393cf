/*
 * Checks tweens and sequences by stepping a simulated engine frame by frame and comparing
 * positions, scales and colours with values worked out by hand. Time is counted in frames of 1/60
 * s, so 30 frames are 0.5 s, and most expected numbers follow from that and a linear ease. Tweens
 * are started through static functions that return a handle; the handle can be configured, paused
 * or killed, while the engine's steps do the moving. Sequences take such tweens over and run them
 * in phases. A TestEngine has to exist before objects or tweens are made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "tests/support/TestEngine.h"

namespace {
constexpr float kTol = 1e-4f;

// Steps whole frames of 1/60 s.
void frames(TestEngine& t, int count) {
  for (int i = 0; i < count; ++i) t.step();
}

float x(GameObject* go) {
  return go->transform().localPosition().x;
}
}  // namespace

TEST(Easing, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // Expected values follow from the curve formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
  // and InOutCubic there is 4 * 0.25^3 = 0.0625. OutBounce first touches 1 at t = 1 / 2.75, and
  // InBounce is its mirror image, so it touches 0 at 1 minus that.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutBounce, 1 / 2.75f, 1.0f},
      {Ease::InBounce, 1 - 1 / 2.75f, 0.0f},
      {Ease::InOutBounce, 0.5f, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, kTol) << static_cast<int>(c.ease);
  // Walks the enum by number, so it covers the whole set only while the values run without gaps
  // from 0 and InOutBounce stays last. The end points are compared exactly, not within a
  // tolerance.
  for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 0), 0) << e;
    EXPECT_EQ(Easing::Evaluate(static_cast<Ease>(e), 1), 1) << e;
  }
  // Back overshoots by about a tenth.
  float peak = 0;
  float dip = 0;
  for (float t = 0; t <= 1; t += 0.01f) {
    peak = std::max(peak, Easing::Evaluate(Ease::OutBack, t));
    dip = std::min(dip, Easing::Evaluate(Ease::InBack, t));
  }
  EXPECT_NEAR(peak, 1.1f, 0.01f);
  EXPECT_NEAR(dip, -0.1f, 0.01f);
}

TEST(Tween, MoveTakesItsDurationAndCompletesOnce) {
  TestEngine t;
  GameObject* cell = GameObject::Create("cell");
  int completed = 0;
  int updates = 0;
  Tween move = Tween::Move(cell->transform(), {12, 0, -3}, 0.5f)
                   .SetEase(Ease::Linear)
                   .OnUpdate([&] { ++updates; })
                   .OnComplete([&] { ++completed; });
  // 15 of 30 frames is half way: x = 12 / 2 and z = -3 / 2.
  frames(t, 15);
  EXPECT_NEAR(x(cell), 6, kTol);
  EXPECT_NEAR(cell->transform().position().z, -1.5f, kTol);
  // Frame 29 is one short of the end, so the tween must still be active; frame 30 then has to
  // finish it, with no extra frame lost to rounding.
  frames(t, 14);
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(move.IsActive());
  frames(t, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_NEAR(x(cell), 12, kTol);
  // The finishing frame reports an update as well, giving 30 rather than 29.
  EXPECT_EQ(updates, 30);
  frames(t, 10);
  EXPECT_EQ(completed, 1);
  // Kill(true) completes a running tween, so on a finished one it could wrongly run the callback a
  // second time.
  move.Kill(true);
  EXPECT_EQ(completed, 1) << "a finished handle does nothing";
}

TEST(Tween, EaseDelayAndStartValueReadWhenTheDelayEnds) {
  TestEngine t;
  GameObject* go = GameObject::Create("banner");
  Tween::Scale(go->transform(), {3, 3, 3}, 0.5f).SetEase(Ease::OutQuad).SetDelay(0.25f);
  frames(t, 6);
  // Moved during the delay: the tween starts from here.
  go->transform().setLocalScale({2, 2, 2});
  // 6 + 9 frames is exactly the 0.25 s delay, so the scale is still the one set by hand.
  frames(t, 9);
  EXPECT_NEAR(go->transform().localScale().x, 2, kTol);
  frames(t, 15);  // half way through the move
  // OutQuad gives 0.75 at half time, so 2 + (3 - 2) * 0.75 = 2.75. A start value read at creation,
  // with a scale of 1, would give 2.5 instead.
  EXPECT_NEAR(go->transform().localScale().y, 2 + 0.75f, kTol);
  frames(t, 15);
  EXPECT_NEAR(go->transform().localScale().z, 3, kTol);
}

TEST(Tween, LoopsRestartYoyoAndEndless) {
  TestEngine t;
  GameObject* a = GameObject::Create("restart");
  GameObject* b = GameObject::Create("yoyo");
  GameObject* c = GameObject::Create("pulse");
  int aDone = 0;
  int bDone = 0;
  Tween::LocalMove(a->transform(), {6, 0, 0}, 0.2f)
      .SetEase(Ease::Linear)
      .SetLoops(3, LoopType::Restart)
      .OnComplete([&] { ++aDone; });
  Tween::LocalMove(b->transform(), {6, 0, 0}, 0.2f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete([&] { ++bDone; });
  Tween pulse = Tween::Scale(c->transform(), {1.2f, 1.2f, 1}, 0.5f)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1, LoopType::Yoyo);
  frames(t, 18);  // 0.3 s: second loop, half way
  EXPECT_NEAR(x(a), 3, kTol);
  EXPECT_NEAR(x(b), 3, kTol);
  frames(t, 3);  // 0.35 s
  // At 0.35 s the second loop is three quarters done: the restarting move is at 6 * 0.75 = 4.5,
  // the yoyo at 6 - 4.5 = 1.5.
  EXPECT_NEAR(x(a), 4.5f, kTol);
  EXPECT_NEAR(x(b), 1.5f, kTol) << "yoyo goes back";
  // Three restarts of 0.2 s end exactly here; the two yoyo loops ended at 0.4 s and their result
  // has to stay put.
  frames(t, 15);  // 0.6 s
  EXPECT_EQ(aDone, 1);
  EXPECT_EQ(bDone, 1);
  EXPECT_NEAR(x(a), 6, kTol);
  EXPECT_NEAR(x(b), 0, kTol) << "an even yoyo ends at the start";
  // The endless pulse: at 0.6 s it is on its way back down.
  EXPECT_NEAR(c->transform().localScale().x, 1.2f - 0.2f * 0.2f, kTol);
  // 36 + 600 frames are 10.6 s, which is 21 whole loops of 0.5 s and 0.1 s more. Counting loops
  // from 0, number 21 is odd and runs back towards 1.
  frames(t, 600);
  EXPECT_TRUE(pulse.IsActive());
  // Completing an endless tween completes the loop it is in: 10.6 s is a way back down.
  pulse.Complete();
  EXPECT_FALSE(pulse.IsActive());
  EXPECT_NEAR(c->transform().localScale().x, 1, kTol);
}

TEST(Tween, PausePlayAndKill) {
  TestEngine t;
  GameObject* go = GameObject::Create("node");
  int completed = 0;
  // Created paused, as a looping pulse waiting for its turn.
  Tween paused = Tween::LocalMove(go->transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).Pause();
  paused.OnComplete([&] { ++completed; });
  frames(t, 30);
  EXPECT_EQ(x(go), 0);
  EXPECT_FALSE(paused.IsPlaying());
  paused.Play();
  // The 30 frames spent paused do not count: only these 30 of the 60 in the tween have passed, so
  // x is 5.
  frames(t, 30);
  EXPECT_NEAR(x(go), 5, kTol);
  paused.Pause();
  frames(t, 30);
  EXPECT_NEAR(x(go), 5, kTol);
  paused.Play();
  frames(t, 6);
  EXPECT_NEAR(x(go), 6, kTol);
  paused.Kill();
  frames(t, 10);
  EXPECT_NEAR(x(go), 6, kTol);
  EXPECT_EQ(completed, 0) << "a plain kill runs no callback";

  Tween::LocalMove(go->transform(), {20, 0, 0}, 1).OnComplete([&] { ++completed; });
  Tween::Scale(go->transform(), {2, 2, 2}, 1);
  GameObject* other = GameObject::Create("other");
  Tween kept = Tween::Scale(other->transform(), {2, 2, 2}, 1);
  // Three frames are far too few for these one-second tweens to finish, so reaching the end values
  // below is the work of the kill.
  frames(t, 3);
  EXPECT_TRUE(Tween::IsTweening(go));
  // With true, both tweens of the object jump to their ends and the one callback runs. The count
  // of 2 leaves out the tween on the other object. The kill names the transform and IsTweening the
  // object, yet they mean the same target.
  EXPECT_EQ(Tween::KillTweensOf(go->transform(), true), 2);
  EXPECT_EQ(completed, 1);
  EXPECT_NEAR(x(go), 20, kTol);
  EXPECT_NEAR(go->transform().localScale().x, 2, kTol);
  EXPECT_FALSE(Tween::IsTweening(go));
  EXPECT_TRUE(kept.IsActive());
}

TEST(Tween, DiesSilentlyWithItsTargetOrItsEngine) {
  Tween old;
  {
    TestEngine before;
    // The handle is declared outside the block so that it outlives the engine that made the tween.
    old = Tween::Scale(GameObject::Create("gone")->transform(), Vector3(2), 1);
  }
  TestEngine t;
  // A handle from an engine that is gone touches nothing of the new one.
  Tween now = Tween::Scale(GameObject::Create("kept")->transform(), Vector3(2), 1);
  // The new tween exists before the old handle is asked, so a handle that merely matched on a
  // reused slot or number would be caught, either here or by the kill that follows.
  EXPECT_FALSE(old.IsActive());
  old.Kill();
  EXPECT_TRUE(now.IsActive());

  GameObject* go = GameObject::Create("spark");
  bool completed = false;
  float value = 0;
  Tween move = Tween::Move(go->transform(), {5, 5, 5}, 0.5f).OnComplete([&] { completed = true; });
  // This tween only knows two lambdas, so SetTarget is what ties its life to the object.
  Tween fade = Tween::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.5f)
                   .SetTarget(go);
  // A paused tween is checked for its target every frame too.
  Tween held = Tween::Scale(go->transform(), Vector3(3), 0.5f);
  held.Pause();
  frames(t, 10);
  GameObject::Destroy(go);
  // Ten frames before and thirty after the destruction go past the 30 frames the tweens needed.
  // Had the fade survived, value would have reached 1.
  frames(t, 30);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(held.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_LT(value, 1);
}

TEST(Tween, ValuesColoursRotationsAndUnscaledTime) {
  TestEngine t;
  Color colour = Color::white();
  Vector2 anchored{0, 300};
  Tween::To<Color>([&] { return colour; }, [&](Color c) { colour = c; }, Color::clear(), 0.5f)
      .SetEase(Ease::Linear);
  Tween::To<Vector2>([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, {175, 120}, 0.5f)
      .SetEase(Ease::Linear)
      .SetUnscaledTime();
  GameObject* cam = GameObject::Create("camera");
  cam->transform().setLocalEulerAngles({0, 350, 0});
  // Half way along the short arc the angle is 360 or 0, and std::remainder folds both to 0; the
  // long way round would be at 180.
  Tween::LocalRotate(cam->transform(), {0, 10, 0}, 0.5f).SetEase(Ease::Linear);

  frames(t, 15);
  EXPECT_NEAR(colour.r, 0.5f, kTol);
  EXPECT_NEAR(colour.a, 0.5f, kTol);
  EXPECT_NEAR(anchored.x, 87.5f, kTol);
  EXPECT_NEAR(anchored.y, 210, kTol);
  // 350 to 10 turns the short way, through 360.
  EXPECT_NEAR(std::remainder(cam->transform().localEulerAngles().y, 360.0f), 0, kTol);

  Time::setTimeScale(0);
  // These 15 frames add no scaled time, so the colour stays at half, while the unscaled tween uses
  // them as its second half and arrives.
  frames(t, 15);
  Time::setTimeScale(1);
  EXPECT_NEAR(colour.a, 0.5f, kTol) << "scaled time stood still";
  EXPECT_NEAR(anchored.x, 175, kTol) << "unscaled time went on";
}

TEST(Tween, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
  TestEngine t;
  GameObject* cam = GameObject::Create("camera");
  cam->transform().setLocalPosition({0, 64, -24});
  // The shake draws on the shared random state, so the seed is set right before the tween is made,
  // here and in the second run.
  Random::InitState(3);
  Tween::ShakePosition(cam->transform(), 0.5f, {2, 0, 1}, 15, 90, true);
  float furthest = 0;
  std::vector<Vector3> path;
  for (int i = 0; i < 30; ++i) {
    t.step();
    // Offsets are taken from the rest position. The y strength is 0, so y has to stay exactly 0,
    // not just close.
    const Vector3 offset = cam->transform().localPosition() - Vector3(0, 64, -24);
    path.push_back(offset);
    EXPECT_LE(std::fabs(offset.x), 2 + kTol);
    EXPECT_LE(std::fabs(offset.z), 1 + kTol);
    EXPECT_EQ(offset.y, 0);
    furthest = std::max(furthest, std::fabs(offset.x));
  }
  // The limits above would also hold for a shake that did nothing; this lower bound rules that
  // out.
  EXPECT_GT(furthest, 0.2f) << "it did shake";
  EXPECT_NEAR(glm::length(path.back()), 0, kTol);
  // The same seed shakes the same way.
  Random::InitState(3);
  // The arguments must match the first shake, and it must have come back to rest, or the
  // frame-by-frame comparison with path means nothing.
  Tween::ShakePosition(cam->transform(), 0.5f, {2, 0, 1}, 15, 90, true);
  for (int i = 0; i < 30; ++i) {
    t.step();
    EXPECT_NEAR(glm::length(cam->transform().localPosition() - Vector3(0, 64, -24) - path[i]), 0,
                kTol);
  }
}

TEST(Sequence, PhasesPlayInOrderJoinedTweensTogetherThenCallbacks) {
  TestEngine t;
  GameObject* banner = GameObject::Create("banner");
  GameObject* cam = GameObject::Create("camera");
  banner->transform().setLocalScale(Vector3(0.8f));
  std::vector<std::string> calls;
  // The phases run 0 to 0.2 s (grow), 0.2 to 0.4 s (shrink, then the callback), 0.4 to 0.5 s
  // (settle) and 0.5 to 1.0 s (move). Join starts the camera tween together with the last appended
  // one instead of after it, so the whole takes 60 frames.
  Sequence::Create()
      .Append(Tween::Scale(banner->transform(), Vector3(2), 0.2f).SetEase(Ease::Linear))
      .Append(Tween::Scale(banner->transform(), Vector3(0.5f), 0.2f).SetEase(Ease::Linear))
      .AppendCallback([&] { calls.push_back("shrunk"); })
      .Append(Tween::Scale(banner->transform(), Vector3(1), 0.1f).SetEase(Ease::Linear))
      .Append(Tween::LocalMove(banner->transform(), {0, 800, 0}, 0.5f).SetEase(Ease::Linear))
      .Join(Tween::Move(cam->transform(), {0, 75, -14}, 0.5f).SetEase(Ease::Linear))
      .OnComplete([&] { calls.push_back("done"); });
  frames(t, 6);  // 0.1 s
  // Half of the first phase: 0.8 + (2 - 0.8) / 2 = 1.4.
  EXPECT_NEAR(banner->transform().localScale().x, 1.4f, kTol);
  frames(t, 12);  // 0.3 s: the second phase starts from 2
  // Half way from 2 to 0.5 is 1.25. The start has to be read when the phase begins, as the scale
  // was 0.8 when the tween was made.
  EXPECT_NEAR(banner->transform().localScale().x, 1.25f, kTol);
  EXPECT_TRUE(calls.empty());
  frames(t, 6);  // 0.4 s
  EXPECT_EQ(calls, std::vector<std::string>{"shrunk"});
  frames(t, 21);  // 0.75 s: move and camera half way, together
  EXPECT_NEAR(banner->transform().localScale().x, 1, kTol);
  EXPECT_NEAR(banner->transform().localPosition().y, 400, kTol);
  EXPECT_NEAR(cam->transform().position().y, 37.5f, kTol);
  frames(t, 15);
  EXPECT_EQ(calls, (std::vector<std::string>{"shrunk", "done"}));
  EXPECT_NEAR(cam->transform().position().z, -14, kTol);
}

TEST(Sequence, KillEndsItsTweensAndCallbacksMayChainOrKill) {
  TestEngine t;
  GameObject* go = GameObject::Create("node");
  Tween inner = Tween::LocalMove(go->transform(), {10, 0, 0}, 1);
  Sequence seq = Sequence::Create();
  seq.AppendInterval(0.5f).Append(inner);
  // 30 frames go to the interval and 10 to the move, so the kill meets the inner tween in
  // mid-flight.
  frames(t, 40);
  seq.Kill();
  EXPECT_FALSE(inner.IsActive());
  const float stopped = x(go);
  frames(t, 10);
  EXPECT_EQ(x(go), stopped);

  // OnComplete starting the next move: it begins on the next frame from where the first ended.
  int chained = 0;
  // Declared ahead of its tween because the update callback captures it by reference; the
  // assignment is done before the first frame can run that callback.
  Tween self;
  Tween::LocalMove(go->transform(), {0, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
    ++chained;
    Tween::LocalMove(go->transform(), {3, 0, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&] {
      ++chained;
    });
  });
  // A tween that kills itself from its own update.
  self = Tween::Scale(go->transform(), Vector3(5), 1).OnUpdate([&] { self.Kill(); });
  frames(t, 6);
  EXPECT_EQ(chained, 1);
  EXPECT_FALSE(self.IsActive());
  frames(t, 3);
  // Three of six frames from 0 to 3 give 1.5. Had the chained move also used up the frame it was
  // created in, it would be at 2.
  EXPECT_NEAR(x(go), 1.5f, kTol);
  frames(t, 3);
  EXPECT_EQ(chained, 2);
}
