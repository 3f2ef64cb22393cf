/*
 * Lays out the window for a single skin in one 960 by 1600 panel and hands its parts to the
 * controller through an ordered UIGameObjList. Most parts are placed from the panel's centre, but
 * the ribbon hangs from the top left corner and the two large buttons from the bottom edge, so
 * these keep their distance from that edge if the height changes. The controller is added last,
 * when the list is complete.
 */
#include "scene/ButtleWinScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/UIButtleWinCon.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIWindow.h"
#include "scene/ShowcaseScene.h"
#include "scene/UiBuild.h"
#include "util/Fun.h"

namespace {
const Color kWinClose = Fun::StrToColor("D9534F", 1);
const Color kBuy = Fun::StrToColor("2FB36B", 1);
const Color kTry = Fun::StrToColor("2E6FD8", 1);
constexpr float kBodyHeight = 1600;

// A button placed from the body's bottom edge, as the window moves it.
GameObject* bottomButton(GameObject* body, const char* name, float x, Color face) {
  GameObject* button = UiBuild::ButtonAt(body, name, Vector2(0), Vector2(400, 130), face);
  RectTransform* rect = RectTransform::Of(button);
  // With both anchors at the bottom centre, the position counts from there: 150 up, or -650 from
  // the centre of a 1600-high body. The anchors come first because the same position means another
  // place under other anchors.
  rect->anchorMin = rect->anchorMax = Vector2(0.5f, 0);
  rect->setAnchoredPosition(Vector2(x, 150));
  return button;
}
}  // namespace

UIButtleWinCon* ButtleWinScene::Build(GameObject* windowRoot) {
  GameObject* window = UiBuild::Stretched(windowRoot, "UIButtleWinCon");
  UiBuild::Dimmer(window, "dim");
  GameObject* body = UiBuild::Picture(window, "body", Vector2(0), Vector2(960, kBodyHeight),
                                      "UI/image/common/panel")
                         ->gameObject();
  // Filled in the order title, closebut, body, tYjyx, Rawimg, name, desc, star, starlist, bLqBut,
  // num, zs, bAdsBut, text, icon, oBuy, tUsetxt, topimg: 0 to 17 counted from zero. The ribbon is
  // built first but listed last, and oBuy follows its own children. Moving an Add call changes the
  // place of the entries around it.
  auto* list = window->AddComponent<UIGameObjList>();
  // The ribbon behind the title, anchored at the body's left edge; the window slides it in.
  Image* top = UiBuild::Picture(body, "topimg", Vector2(0), Vector2(560, 110), {},
                                Fun::StrToColor("2E6FD8", 1));
  RectTransform* topRect = RectTransform::Of(top->gameObject());
  topRect->anchorMin = topRect->anchorMax = Vector2(0, 1);
  topRect->setAnchoredPosition(Vector2(0, -70));
  // A child of the ribbon, so it travels with it when the ribbon slides.
  Text* title = UiBuild::ShrinkToFit(
      UiBuild::LabelAt(top->gameObject(), "title", Vector2(0), Vector2(520, 100), 60), 40);
  list->Add(title->gameObject());
  list->Add(
      UiBuild::ButtonAt(body, "closebut", Vector2(430, 740), Vector2(90, 90), kWinClose, "X"));
  list->Add(body);
  Text* caption = UiBuild::LabelAt(body, "tYjyx", Vector2(0, 620), Vector2(860, 70), 44);
  caption->color = Fun::StrToColor("FFE865", 1);
  list->Add(caption->gameObject());
  // The showcase camera's picture, at its own 3:4 shape.
  GameObject* picture = UiBuild::Element(
      body, "Rawimg", Vector2(0, 215),
      Vector2(ShowcaseScene::kPictureWidth * 1.15f, ShowcaseScene::kPictureHeight * 1.15f));
  picture->AddComponent<RawImage>()->raycastTarget = false;
  list->Add(picture);
  list->Add(UiBuild::LabelAt(body, "name", Vector2(0, -230), Vector2(860, 80), 56)->gameObject());
  Text* ability = UiBuild::LabelAt(body, "desc", Vector2(0, -400), Vector2(860, 120), 40);
  // Wrapping and shrinking work together: the text breaks at 860 wide, then goes from size 40 down
  // towards 28 to fit the 120 height.
  ability->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  UiBuild::ShrinkToFit(ability, 28);
  list->Add(ability->gameObject());
  Image* star =
      UiBuild::Picture(body, "star", Vector2(0), Vector2(56, 56), "UI/image/gameui/xxing");
  star->gameObject()->SetActive(false);
  list->Add(star->gameObject());
  // Empty for now. Six stars of the hidden star's width need 6 * 56 + 5 * 8 = 376 of the 400; a
  // seventh would overrun it.
  GameObject* stars = UiBuild::Element(body, "starlist", Vector2(0, -305), Vector2(400, 60));
  auto* row = stars->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 8;
  row->childAlignment = TextAnchor::MiddleCenter;
  list->Add(stars);

  // At -230 and 230 the two 400-wide buttons leave 60 between them and 50 to either side of the
  // panel.
  GameObject* buy = bottomButton(body, "bLqBut", -230, kBuy);
  GameObject* price = UiBuild::Element(buy, "oBuy", Vector2(0), Vector2(380, 110));
  Text* priceText = UiBuild::LabelAt(price, "num", Vector2(35, 0), Vector2(220, 100), 52);
  Image* diamond = UiBuild::Picture(price, "zs", Vector2(-80, 0), Vector2(70, 70), "UI/image/zs");
  list->Add(buy);
  list->Add(priceText->gameObject());
  list->Add(diamond->gameObject());
  GameObject* tryOut = bottomButton(body, "bAdsBut", 230, kTry);
  list->Add(tryOut);
  list->Add(UiBuild::LabelAt(tryOut, "text", Vector2(40, 0), Vector2(300, 110), 42)->gameObject());
  list->Add(
      UiBuild::Picture(tryOut, "icon", Vector2(-140, 0), Vector2(80, 80), "UI/image/gameui/shipin")
          ->gameObject());
  list->Add(price);
  // Lies over the price group at the same size, so the button can show either the price or this
  // text, not both.
  list->Add(UiBuild::LabelAt(buy, "tUsetxt", Vector2(0), Vector2(380, 110), 48)->gameObject());
  list->Add(top->gameObject());
  window->AddComponent<UIWindow>()->oBody = body;
  return window->AddComponent<UIButtleWinCon>();
}
