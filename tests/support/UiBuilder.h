#pragma once
// Small helpers for tests that build interface trees.
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

/// A root canvas (1080 x 1920 letterboxed) at `order`.
inline GameObject* canvas(const char* name = "Canvas", int order = 0) {
  GameObject* go = GameObject::Create(name);
  RectTransform::Of(go);
  go->AddComponent<Canvas>()->sortingOrder = order;
  return go;
}

/// A centred element at canvas offset `pos` with `size`, with an Image when `image` is set.
inline GameObject* box(const char* name, GameObject* parent, Vector2 pos, Vector2 size,
                       bool image = true) {
  GameObject* go = GameObject::Create(name, &parent->transform());
  RectTransform* rt = RectTransform::Of(go);
  rt->sizeDelta = size;
  rt->setAnchoredPosition(pos);
  if (image) go->AddComponent<Image>();
  return go;
}

}  // namespace ui_test
