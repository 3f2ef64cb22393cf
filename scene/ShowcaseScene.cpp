#include "scene/ShowcaseScene.h"

#include "boot/globalData.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "util/Fun.h"

namespace {

void buildWall(GameObject* stage, const char* name, Vector3 position, Vector3 scale, float yaw) {
  GameObject* wall = GameObject::Create(name, &stage->transform());
  wall->tag = "wall";
  wall->layer = LayerMask::NameToLayer("wall");
  wall->transform().setLocalPosition(position);
  wall->transform().setLocalScale(scale);
  wall->transform().setLocalEulerAngles(Vector3(0, yaw, 0));
  auto* renderer = wall->AddComponent<MeshRenderer>();
  renderer->mesh = MeshRenderer::Mesh::Box;
  renderer->material.color = Fun::StrToColor("2c3e66", 1);
  wall->AddComponent<BoxCollider>();
}

}  // namespace

GameObject* ShowcaseScene::Build(GameObject* root) {
  using G = globalData;
  GameObject* stage = GameObject::Create("sencestage", &root->transform());
  stage->transform().setLocalPosition(Vector3(kOffsetX, 0, 0));
  GameObject::Create("buttleitemlist", &stage->transform());
  GameObject::Create("buttlelist", &stage->transform());
  buildWall(stage, "wall_up", G::vMapUp, G::vMapHScale, 0);
  buildWall(stage, "wall_down", G::vMapDown, G::vMapHScale, 0);
  // The side walls run along z: their long local x axis is turned onto it.
  buildWall(stage, "wall_left", G::vMapLeft, G::vMapVScale, 90);
  buildWall(stage, "wall_right", G::vMapRight, G::vMapVScale, 90);
  return stage;
}
