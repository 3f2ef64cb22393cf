#pragma once
// Shows a whole picture or run-time pixels (a video frame) stretched over its rectangle.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

class RawImage : public Behaviour<RawImage, Graphic> {
 public:
  /// A shipped picture; drawn when no run-time texture is set.
  std::shared_ptr<const Sprite> sprite;
  /// Run-time pixels (the video player writes here); wins over `sprite`.
  std::shared_ptr<Texture> texture;
  /// Part of the picture shown, in 0..1 picture coordinates.
  Rect uvRect{0, 0, 1, 1};

  /// Shows the shipped picture at `path`; false (and nothing shown) when there is none.
  bool setTexturePath(const std::string& path);
};
