/*
 * Builds the showcase board under one stage object: two empty holders, four walls, a floor and a
 * camera that draws into a texture. Everything is placed in the stage's local space, so the single
 * x offset on the stage moves the whole board and its camera together. Wall positions and sizes
 * come from globalData.
 */
#include "scene/ShowcaseScene.h"

#include "boot/globalData.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Texture.h"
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

// Straight down on the board's middle, high enough to take in its 47 units of height.
void buildCamera(GameObject* stage) {
  GameObject* object = GameObject::Create("sencecamera", &stage->transform());
  object->transform().setLocalPosition(Vector3(0, 44, 1));
  object->transform().setLocalEulerAngles(Vector3(90, 0, 0));
  auto* camera = object->AddComponent<Camera>();
  // From 44 up, 60 degrees cover 2 * 44 * tan 30, about 50.8 units at height 0, so the 47 fit with
  // a margin. At 480 by 640 the width covered is about 38.1. Changing the height, the angle or the
  // picture's shape changes this fit.
  camera->fieldOfView = 60;
  camera->backgroundColor = Fun::StrToColor("0B1024", 1);
  camera->targetTexture = std::make_shared<Texture>();
  camera->targetTexture->makeRenderTarget(ShowcaseScene::kPictureWidth,
                                          ShowcaseScene::kPictureHeight);
  object->SetActive(false);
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
  GameObject* floor = GameObject::Create("BackGround", &stage->transform());
  // Just below height 0 and sorted at -10, the floor stays behind the pieces that stand on the
  // board.
  floor->transform().setLocalPosition(Vector3(0, -0.05f, 1));
  floor->transform().setLocalScale(Vector3(34, 1, 46));
  auto* look = floor->AddComponent<MeshRenderer>();
  look->mesh = MeshRenderer::Mesh::Quad;
  look->material.color = Fun::StrToColor("141a33", 1);
  look->sortingOrder = -10;
  buildCamera(stage);
  return stage;
}
