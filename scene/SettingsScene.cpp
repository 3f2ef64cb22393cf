/*
 * Lays out the settings window and registers its controls in a UIGameObjList, where the order of
 * the Add calls alone decides each control's index. Rows come from one helper that adds three
 * entries at a time, so moving, adding or dropping a call shifts the index of everything after it.
 */
#include "scene/SettingsScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UISetupUI.h"
#include "lobby/UIWindow.h"
#include "scene/UiBuild.h"
#include "util/Fun.h"

namespace {
// These colours are computed during static initialisation, before main, so StrToColor has to work
// without any engine set-up.
const Color kPanel = Fun::StrToColor("1E2A44", 1);
const Color kOn = Fun::StrToColor("2FB36B", 1);
const Color kOff = Fun::StrToColor("5A6478", 1);
const Color kClose = Fun::StrToColor("D9534F", 1);

// One setting's row: its label, then the button that turns it off (showing it on) and the
// button that turns it on (showing it off), in the same place.
void switchRow(GameObject* body, UIGameObjList& list, const char* name, float y) {
  GameObject* row = UiBuild::Element(body, name, Vector2(0, y), Vector2(760, 120));
  Text* label = UiBuild::LabelAt(row, "label", Vector2(-140, 0), Vector2(460, 110), 48);
  label->alignment = TextAnchor::MiddleLeft;
  list.Add(label->gameObject());
  list.Add(UiBuild::ButtonAt(row, "offbut", Vector2(250, 0), Vector2(220, 100), kOn, "ON"));
  list.Add(UiBuild::ButtonAt(row, "onbut", Vector2(250, 0), Vector2(220, 100), kOff, "OFF"));
}
}  // namespace

UISetupUI* SettingsScene::Build(GameObject* windowRoot) {
  GameObject* window = UiBuild::Stretched(windowRoot, "UISetupUI");
  UiBuild::Dimmer(window, "dim");
  GameObject* body = UiBuild::Element(window, "body", Vector2(0), Vector2(880, 1200));
  body->AddComponent<Image>()->color = kPanel;
  auto* list = window->AddComponent<UIGameObjList>();
  list->Add(UiBuild::LabelAt(body, "title", Vector2(0, 520), Vector2(760, 100), 64)->gameObject());
  list->Add(
      UiBuild::ButtonAt(body, "closebut", Vector2(370, 530), Vector2(100, 100), kClose, "X", 56));
  // The calls follow index order, not screen order. After title 0 and close 1, sound takes 2 to 4,
  // vibrate 5 to 7, quality 8 to 10, body 11, FPS 12, fog 13 to 15, privacy 16 and music 17 to 19,
  // though music is drawn second from the top.
  switchRow(body, *list, "sound", 360);
  switchRow(body, *list, "vibrate", 80);
  switchRow(body, *list, "quality", -60);
  list->Add(body);
  list->Add(UiBuild::ButtonAt(body, "fpsbut", Vector2(0, -380), Vector2(420, 110),
                              Fun::StrToColor("2E6FD8", 1), "FPS", 48));
  switchRow(body, *list, "fog", -200);
  list->Add(UiBuild::ButtonAt(body, "gdprbut", Vector2(0, -510), Vector2(420, 90),
                              Fun::StrToColor("5A6478", 1), "Privacy choices", 40));
  switchRow(body, *list, "music", 220);
  window->AddComponent<UIWindow>()->oBody = body;
  // Hides itself when it wakes.
  return window->AddComponent<UISetupUI>();
}
