/*
 * Computes a canvas size and its scale from the screen size, by matching the width or by taking
 * the smaller of the two axis ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>

CanvasScaler::Fit CanvasScaler::fitTo(float screenWidth, float screenHeight) const {
  const Vector2 ref = referenceResolution;
  // Sizes of zero or less would give a division by zero or a meaningless scale, so the reference
  // size is returned at scale 1.
  if (ref.x <= 0 || ref.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return {ref, 1.0f};
  if (mode == ScaleMode::MatchWidth) {
    // For a 1080 wide reference on a 540 x 1200 screen, the scale is 0.5 and the canvas 1080 x
    // 2400.
    const float scale = screenWidth / ref.x;
    return {{ref.x, screenHeight / scale}, scale};
  }
  return {ref, std::min(screenWidth / ref.x, screenHeight / ref.y)};
}

CanvasScaler::Fit CanvasScaler::defaultFit(float screenWidth, float screenHeight) {
  return CanvasScaler().fitTo(screenWidth, screenHeight);
}
