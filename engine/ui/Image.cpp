/*
 * Loads a sprite by path and can size the rectangle to it. A failed load also drops the sprite
 * shown before.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

bool Image::setSprite(const std::string& path) {
  sprite = SpriteLoader::Load(path);
  return sprite != nullptr;
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite || !rt) return;
  // Sprite pixels are taken one to one as rectangle units, whatever the canvas scale.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->size.x);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->size.y);
}
