// The window root's centre messages: pooled, rising and fading, and given back when done.
#include "engine/ui/Text.h"
#include "hud/msgBoxEffect.h"
#include "lobby/UICanvasCon.h"
#include "tests/support/WindowFixture.h"

// Follows messages from creation to their return to the pool, using the layer's child count to
// tell new objects from reused ones.
TEST(UICanvasCon, CentreMessagesAreMadeOnDemandAndReused) {
  WindowFixture f;
  UICanvasCon& root = *f.canvas;
  GameObject* layer = root.oCenterMsgList.get();
  ASSERT_NE(layer, nullptr);
  // The layer already has children of its own, so new messages are counted from this number and
  // the third one is child templates + 2.
  const int templates = layer->transform().childCount();
  for (const char* text : {"one", "two", "three"}) root.Msg(text);
  EXPECT_EQ(layer->transform().childCount(), templates + 3);
  msgBoxEffect* last =
      layer->transform().GetChild(templates + 2)->gameObject()->GetComponent<msgBoxEffect>();
  EXPECT_EQ(last->tMsg->text, "three");
  EXPECT_FLOAT_EQ(last->opacity(), 1);
  EXPECT_EQ(last->transform().localPosition(), Vector3(0, 300, 0));

  f.t.advance(1.0);
  EXPECT_TRUE(last->running());
  EXPECT_GT(last->transform().localPosition().y, 300) << "it rises after its wait";
  // Finished messages return to szAllMsgDic, so a size of 3 means all are back.
  ASSERT_TRUE(f.t.stepUntil([&] { return root.szAllMsgDic.size() == 3; }, 10));
  EXPECT_FALSE(last->gameObject()->activeSelf());

  for (const char* text : {"four", "five", "six"}) root.Msg(text);
  EXPECT_EQ(layer->transform().childCount(), templates + 3) << "the pool serves the next three";
  EXPECT_TRUE(root.szAllMsgDic.empty());
  // Giving back the same object twice must leave one entry, or two later messages could share it.
  root.CallBackMsgObj(last->gameObject());
  root.CallBackMsgObj(last->gameObject());
  EXPECT_EQ(root.szAllMsgDic.size(), 1u) << "a message is pooled once";
}
