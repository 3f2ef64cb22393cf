// The popup listing received items.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/AddItemEffectCon.h"
#include "tests/support/TestEngine.h"

namespace {

AddItemEffectCon* buildPopup() {
  GameObject* popup = GameObject::Create("AddItemEffect");
  for (const char* name : {"title", "frame", "msg", "bg", "row", "list"})
    RectTransform::Of(GameObject::Create(name, &popup->transform()));
  popup->transform().Find("msg")->gameObject()->AddComponent<Text>();
  popup->transform().Find("bg")->gameObject()->AddComponent<Image>();
  GameObject* row = popup->transform().Find("row")->gameObject();
  GameObject::Create("itemimage", &row->transform())->AddComponent<Image>();
  GameObject::Create("num", &row->transform())->AddComponent<Text>();
  popup->SetActive(false);
  return popup->AddComponent<AddItemEffectCon>();
}

}  // namespace

TEST(AddItemEffectCon, ShowsOneRowPerItemAndAnEmptyListChangesNothing) {
  TestEngine t;
  AddItemEffectCon* popup = buildPopup();
  popup->OnStartEffect({}, 0, "nothing");
  EXPECT_FALSE(popup->gameObject()->activeSelf()) << "an empty list leaves it hidden";

  popup->OnStartEffect(
      {{"UI/image/zs", "+20", {212, 160}}, {"UI/image/gameui/skill_1", "+1", {100, 80}}}, 3, "got");
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_EQ(popup->m_nWinType, 3);
  ASSERT_EQ(popup->oList->transform().childCount(), 2);
  Transform* first = popup->oList->transform().GetChild(0);
  EXPECT_EQ(first->Find("num")->gameObject()->GetComponent<Text>()->text, "+20");
  EXPECT_EQ(first->Find("num")->gameObject()->GetComponent<Text>()->fontSize, 35);
  EXPECT_EQ(RectTransform::Of(first->Find("itemimage")->gameObject())->rect().width, 212);
  EXPECT_EQ(popup->tMsg->text, "got");

  popup->OnStartEffect({}, 0, "again");
  EXPECT_EQ(popup->oList->transform().childCount(), 0) << "rows are cleared first";
  EXPECT_EQ(popup->tMsg->text, "got");
  popup->OnCloseUI();
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}
