#pragma once
// How a root canvas's reference size is fitted into the screen.
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

/// A root canvas without a scaler behaves as a letterboxed 1080 x 1920 scaler.
class CanvasScaler : public Behaviour<CanvasScaler> {
 public:
  enum class ScaleMode {
    /// The whole reference size fits the screen, centred, with bars on the spare sides.
    Letterbox,
    /// The width matches the screen; the height follows the screen's shape.
    MatchWidth,
  };

  ScaleMode mode = ScaleMode::Letterbox;
  /// Canvas units of the design, width x height.
  Vector2 referenceResolution{1080, 1920};

  struct Fit {
    Vector2 canvasSize;  // canvas units
    float scale;         // screen pixels per canvas unit
  };
  /// The fit for a screen of `screenWidth` x `screenHeight` pixels.
  Fit fitTo(float screenWidth, float screenHeight) const;
  /// The fit the default scaler gives.
  static Fit defaultFit(float screenWidth, float screenHeight);
};
