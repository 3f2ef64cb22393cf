// The popup listing received items, as the window root builds it.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/AddItemEffectCon.h"
#include "tests/support/WindowFixture.h"

// One popup instance goes through five calls in order, and several checks rely on what the
// previous call left behind, such as its message or its rows.
TEST(AddItemEffectCon, ShowsOneRowPerItemAndAnEmptyListChangesNothing) {
  WindowFixture f;
  AddItemEffectCon* popup = f.canvas->uiItemEffectCon.get();
  ASSERT_NE(popup, nullptr);
  popup->OnStartEffect({}, 0, "nothing");
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "an empty list leaves it hidden";

  popup->OnStartEffect(
      {{"UI/image/zs", "+20", {212, 160}}, {"UI/image/gameui/daoju1", "+1", {100, 80}}}, 3, "got");
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->m_nWinType, 3);
  ASSERT_EQ(popup->oList->transform().childCount(), 2);
  // Rows follow the order of the list, so child 0 is the "+20" item, and the 212 checked below is
  // the width from its {212, 160}.
  Transform* first = popup->oList->transform().GetChild(0);
  EXPECT_EQ(first->Find("num")->gameObject()->GetComponent<Text>()->text, "+20");
  EXPECT_EQ(first->Find("num")->gameObject()->GetComponent<Text>()->fontSize, 35);
  EXPECT_EQ(RectTransform::Of(first->Find("itemimage")->gameObject())->rect().width, 212);
  EXPECT_EQ(popup->tMsg->text, "got");
  EXPECT_FALSE(popup->oOneItem->activeSelf()) << "the template stays hidden";

  // The popup is still open here. An empty list drops the two rows but touches neither the message
  // nor the visibility, so the text stays "got" and does not become "again".
  popup->OnStartEffect({}, 0, "again");
  EXPECT_EQ(popup->oList->transform().childCount(), 0) << "rows are cleared first";
  EXPECT_EQ(popup->tMsg->text, "got");
  EXPECT_TRUE(popup->gameObject()->activeSelf());

  popup->OnStartEffect({{"UI/image/zs", "+5", {170, 144}}}, 0, "tap");
  f.t.step();
  // A tap on the panel goes through to the background, which closes the popup.
  f.click(popup->UIGameObj->Get_GameObj(0));
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->oList->transform().childCount(), 0) << "closing drops the rows";

  // The tap has closed the popup, so it is opened again to show that the back key closes it too.
  popup->OnStartEffect({{"UI/image/zs", "+5", {170, 144}}}, 0, "back");
  f.t.step();
  f.pressBack();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}
