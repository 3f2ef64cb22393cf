#include "scene/BootScene.h"

#include "boot/FPS.h"
#include "boot/gameRoot.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

gameRoot* BootScene::Build(const Options& options) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->AddComponent<Camera>();

  GameObject* rootObject = GameObject::Create("gameRoot");
  auto* root = rootObject->AddComponent<gameRoot>();
  root->isOpenGdpr = options.isOpenGdpr;
  if (options.withFpsMeter) root->fps = rootObject->AddComponent<FPS>();
  return root;
}
