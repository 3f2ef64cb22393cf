/*
 * Swaps the image's sprite for one loaded by path.
 */
#include "engine/ui/RawImage.h"

bool RawImage::setTexturePath(const std::string& path) {
  sprite = SpriteLoader::Load(path);
  return sprite != nullptr;
}
