/*
 * Builds the instructions window from code: a title, a close button, two side-by-side pages behind
 * a mask, and paging buttons. The parts reach UIShuoMingCon through one UIGameObjList, read by
 * position, so the order of the Add calls matters. That component goes on last, when everything it
 * reads is in place.
 */
#include "scene/InstructionsScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "lobby/OneDaoJuCon.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIShuoMingCon.h"
#include "lobby/UIWindow.h"
#include "scene/UiBuild.h"
#include "util/Fun.h"

namespace {
const Color kGuidePanel = Fun::StrToColor("1E2A44", 1);
const Color kRow = Fun::StrToColor("2A3858", 1);
const Color kPage = Fun::StrToColor("2E6FD8", 1);
const Color kClose = Fun::StrToColor("D9534F", 1);
// Shared by the viewport, the sliding content and both pages, which have to stay equally tall.
constexpr float kPageHeight = 1390;

// A hidden model row. The icon ends at x -362 and the text starts at -340, so they do not touch.
GameObject* rowTemplate(GameObject* window) {
  GameObject* row = UiBuild::Element(window, "row", Vector2(0), Vector2(900, 84));
  row->AddComponent<Image>()->color = kRow;
  Image* icon = UiBuild::Picture(row, "djicon", Vector2(-400, 0), Vector2(76, 76));
  icon->preserveAspect = true;
  Text* text = UiBuild::LabelAt(row, "Text", Vector2(50, 0), Vector2(780, 84), 32);
  text->alignment = TextAnchor::MiddleLeft;
  // Wrapping comes first; the shrink then deals with text that is still too tall for the 84-unit
  // row.
  text->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  UiBuild::ShrinkToFit(text, 22);
  row->AddComponent<OneDaoJuCon>();
  row->SetActive(false);
  return row;
}

// A page: its label, then a column of rows hanging from the top of the space below it.
void page(GameObject* content, UIGameObjList& list, const char* name, float x) {
  // Inside this function the name means the new object, not the function.
  GameObject* page = UiBuild::Element(content, name, Vector2(x, 0), Vector2(930, kPageHeight));
  list.Add(UiBuild::LabelAt(page, "label", Vector2(0, kPageHeight / 2 - 40), Vector2(900, 70), 48)
               ->gameObject());
  GameObject* view = UiBuild::Element(page, "view", Vector2(0.5f, 1), Vector2(0, -90),
                                      Vector2(930, kPageHeight - 100));
  // With the pivot on the top edge, -90 places that edge 90 below the page's top. The label ends
  // 75 below it, which leaves 15 between them.
  RectTransform::Of(view)->pivot = Vector2(0.5f, 1);
  GameObject* column =
      UiBuild::Element(view, "list", Vector2(0.5f, 1), Vector2(0), Vector2(900, 0));
  // The height starts at 0 and the fitter sets it from the rows; the top pivot makes the column
  // grow downwards.
  RectTransform::Of(column)->pivot = Vector2(0.5f, 1);
  auto* layout = column->AddComponent<VerticalLayoutGroup>();
  layout->spacing = 4;
  layout->childAlignment = TextAnchor::UpperCenter;
  column->AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  list.Add(column);
}
}  // namespace

UIShuoMingCon* InstructionsScene::Build(GameObject* windowRoot) {
  GameObject* window = UiBuild::Stretched(windowRoot, "UIShuoMingCon");
  UiBuild::Dimmer(window, "dim");
  GameObject* body = UiBuild::Element(window, "body", Vector2(0), Vector2(980, 1640));
  body->AddComponent<Image>()->color = kGuidePanel;
  // Positions: 0 title, 1 close, 2 row, 3 content, 4 and 5 page one's label and column, 6 and 7
  // page two's, 8 left, 9 page number, 10 right, 11 body.
  auto* list = window->AddComponent<UIGameObjList>();
  list->Add(UiBuild::LabelAt(body, "title", Vector2(0, 750), Vector2(800, 100), 64)->gameObject());
  list->Add(
      UiBuild::ButtonAt(body, "closebut", Vector2(420, 755), Vector2(100, 100), kClose, "X", 56));
  list->Add(rowTemplate(window));
  // The pages stand side by side; the content slides and the viewport shows one of them.
  GameObject* viewport = UiBuild::Element(body, "pages", Vector2(0, -5), Vector2(930, kPageHeight));
  // Clips the neighbouring page, which otherwise would show beside the window.
  viewport->AddComponent<RectMask2D>();
  GameObject* content =
      UiBuild::Element(viewport, "content", Vector2(0), Vector2(930, kPageHeight));
  list->Add(content);
  page(content, *list, "page1", 0);
  page(content, *list, "page2", UIShuoMingCon::kPageWidth);
  list->Add(
      UiBuild::ButtonAt(body, "leftbut", Vector2(-300, -750), Vector2(160, 100), kPage, "<", 60));
  list->Add(UiBuild::LabelAt(body, "page", Vector2(0, -750), Vector2(200, 90), 48)->gameObject());
  list->Add(
      UiBuild::ButtonAt(body, "rightbut", Vector2(300, -750), Vector2(160, 100), kPage, ">", 60));
  list->Add(body);
  window->AddComponent<UIWindow>()->oBody = body;
  // Hides itself when it wakes.
  return window->AddComponent<UIShuoMingCon>();
}
