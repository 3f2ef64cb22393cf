/*
 * Checks that an animator's look is computed on demand from its parameters and the time since each
 * was set, and that a scroller moves a texture with engine time. The tests set parameters, advance
 * the test engine's clock and evaluate again.
 */
#include <gtest/gtest.h>

#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureScroller.h"
#include "tests/support/TestEngine.h"

TEST(Animator, LookFollowsParametersAndTheirAgeAndCopiesKeepBoth) {
  TestEngine t;
  GameObject* go = GameObject::Create("block");
  auto* animator = go->AddComponent<Animator>();
  animator->setLook([](const Animator& a, AnimatorLook& look) {
    look.visible = a.GetInteger("Closed") == 0;
    // The scale jumps to 1.5 when Open is set and shrinks back over 0.3 s. After 0.5 s the term 1
    // - 0.5 / 0.3 is negative, and the clamp holds the scale at 1.
    if (a.GetInteger("Open") == 1)
      look.scale *= 1.0f + 0.5f * std::max(0.0f, 1 - a.timeSinceSet("Open") / 0.3f);
  });
  EXPECT_TRUE(animator->evaluate().visible);
  animator->SetInteger("Closed", 1);
  EXPECT_FALSE(animator->evaluate().visible);
  animator->SetInteger("Closed", 0);
  animator->SetInteger("Open", 1);
  EXPECT_FLOAT_EQ(animator->evaluate().scale.x, 1.5f);
  t.advance(0.5);
  EXPECT_FLOAT_EQ(animator->evaluate().scale.x, 1.0f);

  GameObject* copy = GameObject::Instantiate(*go);
  auto* copied = copy->GetComponent<Animator>();
  EXPECT_EQ(copied->GetInteger("Open"), 1);
  // The copy brings the look function and the values along but owns its parameters, so closing it
  // leaves the original visible.
  copied->SetInteger("Closed", 1);
  EXPECT_FALSE(copied->evaluate().visible);
  EXPECT_TRUE(animator->evaluate().visible);
}

TEST(Animator, TypedParametersTriggersAndStates) {
  TestEngine t;
  auto* a = GameObject::Create("a")->AddComponent<Animator>();
  a->SetBool("on", true);
  a->SetFloat("f", 2.5f);
  a->SetTrigger("hit");
  a->Play("Idle");
  t.advance(0.5);
  EXPECT_TRUE(a->GetBool("on"));
  EXPECT_FLOAT_EQ(a->GetFloat("f"), 2.5f);
  // The trigger is still set half a second later; it takes ResetTrigger to clear it.
  EXPECT_TRUE(a->GetTrigger("hit"));
  a->ResetTrigger("hit");
  EXPECT_FALSE(a->GetTrigger("hit"));
  EXPECT_EQ(a->GetInteger("missing"), 0);
  EXPECT_EQ(a->currentState(), "Idle");
  EXPECT_NEAR(a->stateTime(), 0.5f, 1e-3f);
}

TEST(TextureScroller, OffsetRunsFromStartToEndOverThePeriodAndWraps) {
  TestEngine t;
  GameObject* strip = GameObject::Create("strip");
  auto* mesh = strip->AddComponent<MeshRenderer>();
  strip->AddComponent<TextureScroller>();
  t.advance(1.0);
  EXPECT_NEAR(mesh->material.GetTextureOffset("_MainTex").y, -0.5f, 0.01f);
  // At 2.5 s in total the offset has wrapped: -0.5 per second reaches -1 after 2 s, and the
  // remaining 0.5 s gives -0.25.
  t.advance(1.5);
  EXPECT_NEAR(mesh->material.mainTextureOffset.y, -0.25f, 0.01f);
}
