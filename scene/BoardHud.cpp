// The play part of the in-game overlay: the score, the bonus label and the spark layer.
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Text.h"
#include "gameplay/AddScoreItemCon.h"
#include "hud/gameBodyUI.h"
#include "scene/BoardScene.h"
#include "scene/UiBuild.h"

namespace {

GameObject* sparkTemplate(GameObject* layer) {
  GameObject* spark = UiBuild::Element(layer, "AddScoreItem", Vector2(0.5f), Vector2(0), Vector2(40, 40));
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
  GameObject* root = UiBuild::ScreenCanvas("gameBodyUI", 10);
  GameObject* score =
      UiBuild::Element(root, "tSorceNum", Vector2(0.5f, 1), Vector2(0, -110), Vector2(400, 90));
  Text* scoreText = UiBuild::Label(score, 72);
  scoreText->text = "0";
  GameObject* bonus = UiBuild::Element(score, "tAddSorceNum", Vector2(0.5f), Vector2(0), Vector2(300, 60));
  Text* bonusText = UiBuild::Label(bonus, 48);
  GameObject* banner =
      UiBuild::Element(root, "tRewardLevel_txt", Vector2(0.5f), Vector2(0, -380), Vector2(900, 160));
  UiBuild::Label(banner, 80);
  banner->SetActive(false);
  GameObject* layer =
      UiBuild::Element(root, "ScoreItemList", Vector2(0.5f), Vector2(0), Vector2(1080, 1920));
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
