#pragma once
// Draws a sprite over the element's rectangle, whole or partly filled.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

class Image : public Behaviour<Image, Graphic> {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  /// Null draws a plain quad in `color`.
  std::shared_ptr<const Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  /// Shown part, 0..1 (used by the Filled type).
  float fillAmount = 1;
  /// Where the fill starts: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
  /// Radial360 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  /// Fits the sprite inside the rectangle keeping its width / height.
  bool preserveAspect = false;

  /// Shows the picture at `path`; false (and no sprite) when there is none.
  bool setSprite(const std::string& path);
  /// Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();
};
