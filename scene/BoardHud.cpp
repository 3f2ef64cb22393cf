// The in-game overlay: its canvas, the score sparks, and the parts laid out by HudScene.
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "gameplay/AddScoreItemCon.h"
#include "hud/gameBodyUI.h"
#include "scene/BoardScene.h"
#include "scene/HudScene.h"
#include "scene/UiBuild.h"

namespace {

GameObject* sparkTemplate(GameObject* layer) {
  GameObject* spark = UiBuild::Element(layer, "AddScoreItem", Vector2(0), Vector2(40, 40));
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
  // Built asleep and woken once complete, as a loaded scene wakes with every field in place.
  root->SetActive(false);
  auto* hud = root->AddComponent<gameBodyUI>();
  HudScene::Top(root, *hud);
  GameObject* layer = UiBuild::Element(root, "ScoreItemList", Vector2(0), Vector2(1080, 1920));
  hud->oScoreItemList = layer;
  hud->oCloneScoreItem = sparkTemplate(layer);
  HudScene::Effects(root, *hud);
  HudScene::Bars(root, *hud);
  HudScene::Result(root, *hud);
  HudScene::AddStar(root, *hud);
  root->SetActive(true);
  root->SetActive(false);
  return hud;
}
