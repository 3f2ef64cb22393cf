// A coloured mesh placed in the scene, for window tests that paint simple shapes.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

inline MeshRenderer* shape(MeshRenderer::Mesh mesh, Vector3 at, float size, Color color) {
  GameObject* go = GameObject::Create("shape");
  go->transform().setPosition(at);
  go->transform().setLocalScale({size, size, size});
  auto* renderer = go->AddComponent<MeshRenderer>();
  renderer->mesh = mesh;
  renderer->material.color = color;
  return renderer;
}
