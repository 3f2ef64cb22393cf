/*
 * Plays an Animator into one named state and out again to check that the component writes its
 * enter values, then its exit values, into the animator's parameters.
 */
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "lobby/TBAnimatorParmChange.h"
#include "tests/support/TestEngine.h"

TEST(TBAnimatorParmChange, SetsParametersOnEnteringAndLeavingItsState) {
  TestEngine t;
  GameObject* go = GameObject::Create("star");
  auto* animator = go->AddComponent<Animator>();
  auto* change = go->AddComponent<TBAnimatorParmChange>();
  change->state = "light";
  change->BoolEnter = {{"lit", true}};
  change->IntEnter = {{"level", 3}};
  change->FloatExit = {{"glow", 0.5f}};
  change->BoolExit = {{"lit", false}};
  // A step outside the state comes first, showing that listing an enter value does not apply it
  // yet.
  t.step();
  EXPECT_FALSE(animator->GetBool("lit"));
  animator->Play("light");
  t.step();
  EXPECT_TRUE(animator->GetBool("lit"));
  EXPECT_EQ(animator->GetInteger("level"), 3);
  animator->Play("idle");
  t.step();
  EXPECT_FALSE(animator->GetBool("lit"));
  EXPECT_FLOAT_EQ(animator->GetFloat("glow"), 0.5f);
}
