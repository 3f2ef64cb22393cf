/*
 * Puts the ball-skin list window together: a dimmer, a panel and a vertically scrolling list that
 * makes its rows from one inactive template. Build makes the frame and calls scrollingList, which
 * calls rowTemplate, so the template exists by the time the window lists it. Window and row each
 * hand their parts over through a UIGameObjList filled in a set order. The controllers are added
 * last, when those lists are full.
 */
#include "scene/ButtleListScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/OneButtleCon.h"
#include "lobby/UIButtleCon.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIWindow.h"
#include "scene/UiBuild.h"
#include "util/Fun.h"

namespace {
const Color kClose = Fun::StrToColor("D9534F", 1);
// Shared by the row, the view and its content, so a row is exactly as wide as the list.
constexpr float kRowWidth = 900;
constexpr float kRowHeight = 240;

Text* leftLabel(GameObject* parent, const char* name, Vector2 at, Vector2 size, int fontSize) {
  Text* label = UiBuild::LabelAt(parent, name, at, size, fontSize);
  label->alignment = TextAnchor::MiddleLeft;
  return label;
}

// Icon, name, stars and description on the left; the view button and the buy button, which
// carries the price or the state, on the right.
GameObject* rowTemplate(GameObject* content) {
  // The Add calls below run icon, name, starlist, star, zs, num, desc, state, price, buybut,
  // lookbut: 0 to 10 counted from zero. This is not the order of creation, as price follows its
  // own two children. A part added in the middle shifts the later ones, so a new one belongs at
  // the end.
  GameObject* row =
      UiBuild::Element(content, "oneItem", Vector2(0), Vector2(kRowWidth, kRowHeight));
  auto* background = row->AddComponent<Image>();
  background->sprite = Fun::GetSprite("UI/image/store/tqk1");
  auto* list = row->AddComponent<UIGameObjList>();
  GameObject* icon = UiBuild::Element(row, "icon", Vector2(-345, 0), Vector2(180, 180));
  icon->AddComponent<RawImage>()->raycastTarget = false;
  list->Add(icon);
  list->Add(leftLabel(row, "name", Vector2(-60, 65), Vector2(340, 60), 44)->gameObject());
  GameObject* stars = UiBuild::Element(row, "starlist", Vector2(-60, 5), Vector2(340, 48));
  // Starts empty and lines up the children it is given. Six stars as wide as the hidden 44-wide
  // one take 6 * 44 + 5 * 6 = 294 of the 340; seven would need 344.
  auto* layout = stars->AddComponent<HorizontalLayoutGroup>();
  layout->spacing = 6;
  layout->childAlignment = TextAnchor::MiddleLeft;
  list->Add(stars);
  Image* star = UiBuild::Picture(row, "star", Vector2(0), Vector2(44, 44), "UI/image/gameui/xxing");
  star->gameObject()->SetActive(false);
  list->Add(star->gameObject());

  GameObject* buy =
      UiBuild::ButtonAt(row, "buybut", Vector2(335, 0), Vector2(210, 110), Color::white());
  buy->GetComponent<Image>()->sprite = Fun::GetSprite("UI/image/store/zsb");
  // Groups the picture and the number so that both can be hidden in one call. The state label
  // below lies over the same 200 by 80 area of the button, so only one of the two can be readable
  // at a time.
  GameObject* price = UiBuild::Element(buy, "price", Vector2(0), Vector2(200, 80));
  list->Add(
      UiBuild::Picture(price, "zs", Vector2(-60, 0), Vector2(56, 56), "UI/image/zs")->gameObject());
  list->Add(UiBuild::LabelAt(price, "num", Vector2(25, 0), Vector2(120, 70), 42)->gameObject());
  Text* desc = leftLabel(row, "desc", Vector2(-60, -62), Vector2(340, 90), 30);
  desc->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  // Two lines at full size; longer descriptions shrink rather than lose their last line.
  desc->resizeTextForBestFit = true;
  desc->resizeTextMinSize = 20;
  desc->resizeTextMaxSize = 30;
  desc->color = Fun::StrToColor("D0D8EC", 1);
  list->Add(desc->gameObject());
  list->Add(UiBuild::LabelAt(buy, "state", Vector2(0), Vector2(200, 80), 38)->gameObject());
  list->Add(price);
  list->Add(buy);
  GameObject* look = UiBuild::ButtonAt(row, "lookbut", Vector2(175, 0), Vector2(120, 90),
                                       Color::white(), "VIEW", 32);
  look->GetComponent<Image>()->sprite = Fun::GetSprite("UI/image/store/zsb");
  list->Add(look);
  row->AddComponent<OneButtleCon>();
  row->SetActive(false);
  return row;
}

LoopListView* scrollingList(GameObject* body) {
  GameObject* view = UiBuild::Element(body, "list", Vector2(0, -50), Vector2(kRowWidth, 1360));
  view->AddComponent<Image>()->color = Color{0, 0, 0, 0.15f};
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  GameObject* content = UiBuild::Element(view, "content", Vector2(0), Vector2(kRowWidth, 0));
  scroll->content = RectTransform::Of(content);
  auto* list = view->AddComponent<LoopListView>();
  // One row takes 240 + 16 = 256, so the 1360-high view shows five whole rows and 80 of a sixth.
  list->itemPadding = 16;
  list->itemPrefabs.emplace_back(rowTemplate(content));
  return list;
}
}  // namespace

UIButtleCon* ButtleListScene::Build(GameObject* windowRoot) {
  GameObject* window = UiBuild::Stretched(windowRoot, "UIButtleCon");
  UiBuild::Dimmer(window, "dim");
  GameObject* body =
      UiBuild::Picture(window, "body", Vector2(0), Vector2(960, 1600), "UI/image/common/panel")
          ->gameObject();
  auto* list = window->AddComponent<UIGameObjList>();
  list->Add(UiBuild::LabelAt(body, "title", Vector2(0, 720), Vector2(800, 90), 64)->gameObject());
  list->Add(UiBuild::ButtonAt(body, "closebut", Vector2(430, 740), Vector2(90, 90), kClose, "X"));
  list->Add(body);
  LoopListView* rows = scrollingList(body);
  list->Add(rows->gameObject());
  // The same object the scrolling list holds as its first prefab, not a second template.
  list->Add(rows->itemPrefabs.front().get());
  window->AddComponent<UIWindow>()->oBody = body;
  return window->AddComponent<UIButtleCon>();
}
