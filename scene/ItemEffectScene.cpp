#include "scene/ItemEffectScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/AddItemEffectCon.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIWindow.h"
#include "scene/UiBuild.h"
#include "util/Fun.h"

namespace {
// Above the window root's own order, so a reward shows over the window that gave it.
constexpr int kPopupOrder = 60;
// Four rows (the daily gift's three skins and its prop) fit side by side.
constexpr float kRowWidth = 250;

GameObject* effectRowTemplate(GameObject* parent) {
  GameObject* row = UiBuild::Element(parent, "oneitem", Vector2(0), Vector2(kRowWidth, 300));
  UiBuild::Picture(row, "itemimage", Vector2(0, 40), Vector2(212, 160));
  Text* num = UiBuild::LabelAt(row, "num", Vector2(0, -110), Vector2(kRowWidth, 70), 35);
  num->color = Fun::StrToColor("FFE865", 1);
  return row;
}
}  // namespace

AddItemEffectCon* ItemEffectScene::Build(GameObject* windowRoot) {
  GameObject* window = UiBuild::Stretched(windowRoot, "AddItemEffect");
  auto* canvas = window->AddComponent<Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = kPopupOrder;
  // A tap anywhere closes the popup: the panel lets the pointer through to the background.
  Image* background = UiBuild::Dimmer(window, "bg", 0.7f);
  GameObject* body =
      UiBuild::Picture(window, "body", Vector2(0, 60), Vector2(1040, 760), "UI/image/common/panel")
          ->gameObject();
  auto* list = window->AddComponent<UIGameObjList>();
  list->Add(body, "body");
  list->Add(UiBuild::Picture(body, "glow", Vector2(0, -30), Vector2(1000, 320), {},
                             Fun::StrToColor("FFE865", 0.12f))
                ->gameObject(),
            "glow");
  Text* msg = UiBuild::LabelAt(body, "msg", Vector2(0, 250), Vector2(960, 180), 46);
  msg->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  list->Add(msg->gameObject(), "msg");
  list->Add(background->gameObject(), "bg");
  GameObject* rows = UiBuild::Element(body, "list", Vector2(0, -30), Vector2(1000, 300));
  auto* layout = rows->AddComponent<HorizontalLayoutGroup>();
  layout->childAlignment = TextAnchor::MiddleCenter;
  list->Add(effectRowTemplate(body), "oneitem");
  list->Add(rows, "list");
  auto* popup = window->AddComponent<AddItemEffectCon>();
  // The back key closes it like a tap.
  window->AddComponent<UIWindow>()->onBack = [popup] { popup->OnCloseUI(); };
  window->SetActive(false);
  return popup;
}
