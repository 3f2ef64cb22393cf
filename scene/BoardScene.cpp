#include "scene/BoardScene.h"

#include "boot/globalData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TextureScroller.h"
#include "gameplay/GameContrl.h"
#include "gameplay/UpdateManager.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIGdprCon.h"
#include "scene/AnimatorLooks.h"
#include "scene/BoardWallShape.h"
#include "scene/BootScene.h"
#include "scene/CanvasScene.h"
#include "scene/GameLayers.h"
#include "scene/LobbyScene.h"
#include "scene/RewardVideoScene.h"
#include "scene/ShowcaseScene.h"
#include "scene/Templates.h"
#include "scene/TutorialScene.h"
#include "util/Fun.h"

namespace {

GameObject* child(GameObject* parent, const char* name) {
  return GameObject::Create(name, &parent->transform());
}

MeshRenderer* mesh(GameObject* object, MeshRenderer::Mesh shape, const char* hex) {
  auto* renderer = object->AddComponent<MeshRenderer>();
  renderer->mesh = shape;
  renderer->material.color = Fun::StrToColor(hex, 1);
  return renderer;
}

// A wall's scale is (length, height, thickness); the side walls run along z (BoardWallShape).
void buildWall(GameObject* stage, const char* name, bool alongZ, bool solid) {
  GameObject* wall = child(stage, name);
  wall->tag = "wall";
  wall->layer = LayerMask::NameToLayer("wall");
  mesh(child(wall, "look"), MeshRenderer::Mesh::Box, "2c3e66");
  // A wall's box keeps its size (the side walls' shape announces the changes it makes).
  if (solid) wall->AddComponent<BoxCollider>()->setFixedSettings(true);
  if (alongZ) wall->AddComponent<BoardWallShape>();
}

void buildStage(GameObject* round, const char* name, bool solid) {
  GameObject* stage = child(round, name);
  child(stage, "itemlist");
  GameObject* background = child(stage, "BackGround");
  background->transform().setLocalPosition(Vector3(0, -0.05f, 1));
  background->transform().setLocalScale(Vector3(34, 1, 46));
  mesh(background, MeshRenderer::Mesh::Quad, "141a33")->sortingOrder = -10;
  buildWall(stage, "wall_up", false, solid);
  buildWall(stage, "wall_down", false, solid);
  buildWall(stage, "wall_left", true, solid);
  buildWall(stage, "wall_right", true, solid);
}

void buildAim(GameObject* root) {
  GameObject* list = child(root, "AimList");
  GameObject* aim = child(list, "aim");
  GameObject* strip = child(aim, "aimobj");
  // A flat strip whose local y runs along the segment.
  strip->transform().setLocalEulerAngles(Vector3(90, 0, 0));
  strip->transform().setLocalScale(Vector3(0.35f, 1, 0.02f));
  MeshRenderer* renderer = mesh(strip, MeshRenderer::Mesh::Box, "CF7A00");
  renderer->material.texture = "aimline";
  renderer->sortingOrder = 5;
  strip->AddComponent<TextureScroller>();
}

void buildTouchPlane(GameObject* root) {
  GameObject* plane = child(root, "TouchPlane");
  plane->layer = LayerMask::NameToLayer("Plane");
  // Its top is the board's surface, y = 0, where the finger's point is taken.
  plane->transform().setLocalPosition(Vector3(0, -0.1f, 0));
  auto* box = plane->AddComponent<BoxCollider>();
  box->size = Vector3(400, 0.2f, 400);
}

void buildLabelAndWarning(GameObject* root) {
  GameObject* label = child(root, "bulletnum");
  label->transform().setLocalPosition(Vector3(0, 0.6f, globalData::fButtle_Z - 2));
  auto* text = label->AddComponent<TextMesh>();
  text->characterSize = 1.2f;
  text->text = "X";
  GameObject* warning = child(root, "WarningEffect");
  // Along the lower edge of the death line's row, clear of the numbers of the bricks on it.
  warning->transform().setLocalPosition(
      Vector3(0, 0.05f, globalData::fDieLine - globalData::fItemSize / 2));
  warning->transform().setLocalScale(Vector3(34, 1, 0.4f));
  mesh(warning, MeshRenderer::Mesh::Quad, "ff3b30");
  warning->AddComponent<Animator>()->setLook(AnimatorLooks::Warning());
  warning->SetActive(false);
}

}  // namespace

GameContrl* BoardScene::BuildBoard() {
  GameLayers::Register();
  if (!UpdateManager::inst) GameObject::Create("UpdateManager")->AddComponent<UpdateManager>();
  GameObject* root = GameObject::Create("GameContrl");
  child(root, "bulletlist");
  GameObject* round = child(root, "round");
  buildStage(round, "stage_1", true);
  buildStage(round, "stage_2", false);
  round->transform().Find("stage_2")->gameObject()->SetActive(false);
  ShowcaseScene::Build(root);
  Templates::BuildCells(child(root, "itemtypelist"));
  Templates::BuildBalls(child(root, "BulletPrefabs"));
  Templates::BuildTrails(child(root, "TuoWeiPrefabs"));
  Templates::BuildEffects(child(root, "PerfabList"));
  child(root, "FloorItem");
  buildLabelAndWarning(root);
  buildAim(root);
  buildTouchPlane(root);
  return root->AddComponent<GameContrl>();
}

GameScene buildGameScene() {
  GameLayers::Register();
  // Balls pass through one another and over the touch plane, which only takes the finger's
  // point: those pairs are never looked at.
  const int balls = LayerMask::NameToLayer("buttle");
  Physics::IgnoreLayerCollision(balls, balls);
  Physics::IgnoreLayerCollision(balls, LayerMask::NameToLayer("Plane"));
  GameScene scene;
  BootScene::Options boot;
  // A player who has never answered meets the consent window over the lobby.
  boot.isOpenGdpr = !UIGdprCon::HasAnswer();
  scene.root = BootScene::Build(boot);
  scene.canvas = CanvasScene::Build();
  RewardVideoScene::Build();
  TutorialScene::Build(scene.canvas->gameObject());
  scene.lobby = LobbyScene::Build();
  scene.hud = BoardScene::BuildHud();
  scene.game = BoardScene::BuildBoard();
  return scene;
}
