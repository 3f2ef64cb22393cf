#pragma once
// What each picture of the game looks like: neon outlines and glows on dark glass.
#include <string>

#include "tools/assetgen/Picture.h"

class ArtRecipes {
 public:
  /// The picture for a resource path ("UI/image/gameui/xxing"); unknown paths get a generic
  /// icon whose colour and symbol follow from the name.
  static Picture draw(const std::string& path);
  /// The window icon.
  static Picture appIcon();
};
