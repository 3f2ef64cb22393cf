#include "scene/BootScene.h"

#include "boot/FPS.h"
#include "boot/gameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "services/AnddroidParm.h"
#include "services/CNorvik.h"

namespace {
// The meter's text: red, size 50, in the rectangle at (20, 5) of 680 x 50 from the top left,
// over everything else. Hidden until the meter is told to show it.
Text* fpsLabel() {
  GameObject* canvas = GameObject::Create("FpsCanvas");
  canvas->AddComponent<Canvas>()->sortingOrder = 1000;
  canvas->AddComponent<CanvasScaler>();
  RectTransform* area = RectTransform::Of(canvas);
  area->anchorMin = Vector2(0);
  area->anchorMax = Vector2(1);
  area->sizeDelta = Vector2(0);
  GameObject* object = GameObject::Create("FpsText", &canvas->transform());
  RectTransform* rect = RectTransform::Of(object);
  rect->anchorMin = rect->anchorMax = rect->pivot = Vector2(0, 1);
  rect->setAnchoredPosition(Vector2(20, -5));
  rect->sizeDelta = Vector2(680, 50);
  auto* text = object->AddComponent<Text>();
  text->fontSize = 50;
  text->color = Color::red();
  text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  object->SetActive(false);
  return text;
}
}  // namespace

gameRoot* BootScene::Build(const Options& options) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->AddComponent<Camera>();

  // The SDK's ads wrapper and the ads front, kept for the whole run.
  GameObject* ads = GameObject::Create("Plumet");
  ads->AddComponent<Plumet::AdsManager>();
  ads->AddComponent<CNorvik>();

  GameObject* rootObject = GameObject::Create("gameRoot");
  auto* root = rootObject->AddComponent<gameRoot>();
  rootObject->AddComponent<AnddroidParm>();
  root->isOpenGdpr = options.isOpenGdpr;
  if (options.withFpsMeter) {
    root->fps = rootObject->AddComponent<FPS>();
    root->fps->label = fpsLabel();
  }
  return root;
}
