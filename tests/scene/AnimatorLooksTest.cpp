/*
 * Checks the ready-made looks by setting the parameters they read and evaluating them at chosen
 * times. Each look is a function given to a fresh animator, so no scene is needed.
 */
#include <gtest/gtest.h>

#include "scene/AnimatorLooks.h"
#include "tests/support/TestEngine.h"

namespace {
Animator* animatorWith(Animator::LookFunction look) {
  auto* a = GameObject::Create("a")->AddComponent<Animator>();
  a->setLook(std::move(look));
  return a;
}
}  // namespace

TEST(AnimatorLooks, BeamFlashesEachTimeItIsSetAndIsHiddenOtherwise) {
  TestEngine t;
  Animator* beam = animatorWith(AnimatorLooks::Beam("VectorLighting"));
  EXPECT_FALSE(beam->evaluate().visible);
  beam->SetInteger("VectorLighting", 1);
  EXPECT_TRUE(beam->evaluate().visible);
  t.advance(0.5);
  EXPECT_FALSE(beam->evaluate().visible);
  // The value is 1 already, yet setting it again restarts the flash: its age counts from the last
  // set, not from the last change.
  beam->SetInteger("VectorLighting", 1);
  EXPECT_TRUE(beam->evaluate().visible);
}

TEST(AnimatorLooks, SwitchBlockSinksWhenClosedRisesWhenOpenedAndStandsWhenReturned) {
  TestEngine t;
  Animator* block = animatorWith(AnimatorLooks::SwitchBlock());
  EXPECT_FLOAT_EQ(block->evaluate().scale.y, 1);
  block->SetInteger("Closed", 1);
  t.advance(0.3);
  EXPECT_LT(block->evaluate().scale.y, 0.5f);
  // Closed is still 1 here, so an opened block has to rise in spite of it.
  block->SetInteger("Open", 1);
  t.advance(0.3);
  EXPECT_FLOAT_EQ(block->evaluate().scale.y, 1);
  block->SetInteger("Close", 1);
  t.advance(0.3);
  // Return acts at once: the height is read with no time in between.
  block->SetInteger("Return", 1);
  EXPECT_FLOAT_EQ(block->evaluate().scale.y, 1);
}

TEST(AnimatorLooks, WarningBlinks) {
  TestEngine t;
  Animator* warning = animatorWith(AnimatorLooks::Warning());
  // Both start at the opposite end, so the first sample replaces them; 60 frames must then show
  // both a faint and a strong moment.
  float lowest = 1, highest = 0;
  for (int i = 0; i < 60; ++i) {
    t.step();
    lowest = std::min(lowest, warning->evaluate().tint.a);
    highest = std::max(highest, warning->evaluate().tint.a);
  }
  EXPECT_LT(lowest, 0.5f);
  EXPECT_GT(highest, 0.9f);
}
