/*
 * Builds the consent window as two panels that fill the same body, the first offering "Agree" and
 * the second "Decline". Both come from one helper that adds their parts to a single shared list,
 * so the order of the calls fixes where each part is found. The second panel and the whole window
 * start hidden.
 */
#include "scene/ConsentScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIGdprCon.h"
#include "lobby/UIWindow.h"
#include "scene/UiBuild.h"
#include "util/Fun.h"

namespace {
const Color kPanel = Fun::StrToColor("1E2A44", 1);
const Color kAgree = Fun::StrToColor("2FB36B", 1);
const Color kDecline = Fun::StrToColor("D9534F", 1);
const Color kLink = Fun::StrToColor("2E6FD8", 1);
const Color kDetails = Fun::StrToColor("5A6478", 1);

// A panel: the answer button, the text, then the terms-of-use and privacy buttons.
GameObject* panel(GameObject* body, UIGameObjList& list, const char* name, const char* answer,
                  Color answerFace) {
  GameObject* panel = UiBuild::Stretched(body, name);
  // Adds five entries per call: the panel, answerbut, text, termsbut, privacybut. The first panel
  // takes 0 to 4, detailsbut takes 5 and the second panel 6 to 10, so a part of the second lies
  // six places after its twin in the first.
  list.Add(panel);
  list.Add(UiBuild::ButtonAt(panel, "answerbut", Vector2(0, -180), Vector2(520, 120), answerFace,
                             answer, 52));
  Text* text = UiBuild::LabelAt(panel, "text", Vector2(0, 170), Vector2(780, 320), 42);
  text->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  list.Add(text->gameObject());
  list.Add(UiBuild::ButtonAt(panel, "termsbut", Vector2(-200, -40), Vector2(360, 90), kLink,
                             "Terms of use", 38));
  list.Add(UiBuild::ButtonAt(panel, "privacybut", Vector2(200, -40), Vector2(360, 90), kLink,
                             "Privacy", 38));
  return panel;
}
}  // namespace

UIGdprCon* ConsentScene::Build(GameObject* windowRoot) {
  GameObject* window = UiBuild::Stretched(windowRoot, "UIGdprCon");
  UiBuild::Dimmer(window, "dim", 0.75f);
  GameObject* body = UiBuild::Element(window, "body", Vector2(0), Vector2(880, 760));
  body->AddComponent<Image>()->color = kPanel;
  auto* list = window->AddComponent<UIGameObjList>();
  GameObject* first = panel(body, *list, "tk1", "Agree", kAgree);
  list->Add(UiBuild::ButtonAt(first, "detailsbut", Vector2(0, -310), Vector2(300, 70), kDetails,
                              "Details", 36));
  GameObject* second = panel(body, *list, "tk2", "Decline", kDecline);
  // Both panels cover the whole body, so only one may be active.
  second->SetActive(false);
  window->AddComponent<UIWindow>()->oBody = body;
  window->SetActive(false);
  return window->AddComponent<UIGdprCon>();
}
