// The play part of the in-game overlay: the score, the bonus label and the spark layer.
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/AddScoreItemCon.h"
#include "hud/gameBodyUI.h"
#include "scene/BoardScene.h"

namespace {

GameObject* element(GameObject* parent, const char* name, Vector2 anchor, Vector2 position,
                    Vector2 size) {
  GameObject* object = GameObject::Create(name, &parent->transform());
  RectTransform* rect = RectTransform::Of(object);
  rect->anchorMin = rect->anchorMax = anchor;
  rect->setAnchoredPosition(position);
  rect->sizeDelta = size;
  return object;
}

Text* label(GameObject* object, int fontSize) {
  auto* text = object->AddComponent<Text>();
  text->fontSize = fontSize;
  text->alignment = TextAnchor::MiddleCenter;
  text->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  return text;
}

GameObject* sparkTemplate(GameObject* layer) {
  GameObject* spark = element(layer, "AddScoreItem", Vector2(0.5f), Vector2(0), Vector2(40, 40));
  spark->AddComponent<AddScoreItemCon>();
  for (const char* name : {"explosion", "Ball"}) {
    GameObject* part = GameObject::Create(name, &spark->transform());
    auto* particles = part->AddComponent<ParticleSystem>();
    particles->main.playOnAwake = false;
    particles->style = name == std::string_view("Ball") ? "sparkle" : "burst";
  }
  GameObject* trail = GameObject::Create("Trail", &spark->transform());
  trail->AddComponent<TrailRenderer>()->startWidth = 12;
  spark->SetActive(false);
  return spark;
}

}  // namespace

gameBodyUI* BoardScene::BuildHud() {
  GameObject* root = GameObject::Create("gameBodyUI");
  root->AddComponent<Canvas>()->sortingOrder = 10;
  root->AddComponent<CanvasScaler>();
  RectTransform* rect = RectTransform::Of(root);
  rect->anchorMin = Vector2(0);
  rect->anchorMax = Vector2(1);
  rect->sizeDelta = Vector2(0);
  GameObject* score =
      element(root, "tSorceNum", Vector2(0.5f, 1), Vector2(0, -110), Vector2(400, 90));
  Text* scoreText = label(score, 72);
  scoreText->text = "0";
  GameObject* bonus = element(score, "tAddSorceNum", Vector2(0.5f), Vector2(0), Vector2(300, 60));
  Text* bonusText = label(bonus, 48);
  GameObject* banner =
      element(root, "tRewardLevel_txt", Vector2(0.5f), Vector2(0, -380), Vector2(900, 160));
  label(banner, 80);
  banner->SetActive(false);
  GameObject* layer =
      element(root, "ScoreItemList", Vector2(0.5f), Vector2(0), Vector2(1080, 1920));
  GameObject* spark = sparkTemplate(layer);
  auto* hud = root->AddComponent<gameBodyUI>();
  hud->tSorceNum = scoreText;
  hud->tAddSorceNum = bonusText;
  hud->tRewardLevel_txt = banner;
  hud->oScoreItemList = layer;
  hud->oCloneScoreItem = spark;
  root->SetActive(false);
  return hud;
}
