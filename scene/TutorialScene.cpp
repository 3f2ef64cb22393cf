/*
 * Builds the tutorial window as a tree of plain objects with fixed positions, then attaches the
 * components that run it. The body's controls go into one UIGameObjList by position, so the order
 * of the Add calls is part of the contract with the window's logic.
 */
#include "scene/TutorialScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "hud/PlayVideoManager.h"
#include "hud/UIGuideCon.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIWindow.h"
#include "scene/UiBuild.h"
#include "util/Fun.h"

UIGuideCon* TutorialScene::Build(GameObject* windowRoot) {
  GameObject::Create("PlayVideoManager")->AddComponent<PlayVideoManager>();

  GameObject* window = UiBuild::Stretched(windowRoot, "UIGuideCon");
  UiBuild::Dimmer(window, "dim");
  GameObject* body = UiBuild::Element(window, "body", Vector2(0), Vector2(940, 1240));
  body->AddComponent<Image>()->color = Fun::StrToColor("1E2A44", 1);
  auto* list = window->AddComponent<UIGameObjList>();
  list->Add(body);
  list->Add(UiBuild::LabelAt(body, "title", Vector2(0, 565), Vector2(860, 90), 60)->gameObject());
  Text* desc = UiBuild::LabelAt(body, "desc", Vector2(0, -200), Vector2(840, 160), 44);
  // Label sets Overflow on each label it makes, so wrapping has to be switched on after LabelAt
  // returns.
  desc->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  list->Add(desc->gameObject());
  Text* msg = UiBuild::LabelAt(body, "msg", Vector2(0, -315), Vector2(840, 70), 38);
  msg->color = Fun::StrToColor("FFE865", 1);
  list->Add(msg->gameObject());
  GameObject* close = UiBuild::ButtonAt(body, "closebut", Vector2(0, -480), Vector2(420, 120),
                                        Fun::StrToColor("2FB36B", 1));
  // ButtonAt makes no caption when its text is empty, so the caption is added here, at size 50
  // instead of the default 44.
  UiBuild::Label(UiBuild::Stretched(close, "Text"), 50);
  list->Add(close);
  // The preview picture, then the video, each fitted into this box with its own shape (the
  // clips are portrait, like the game).
  GameObject* picture = UiBuild::Element(body, "rawimage", Vector2(0, 195), Vector2(800, 620));
  picture->AddComponent<RawImage>();
  list->Add(picture);
  window->AddComponent<VideoPlayer>();
  // UIGuideCon goes on last, when the list, player and window it shares the object with are
  // already there.
  window->AddComponent<UIWindow>()->oBody = body;
  // Hides itself when it wakes.
  return window->AddComponent<UIGuideCon>();
}
