#pragma once
// Sizes an element to what its content needs (its text, or its layout group's children).
#include "engine/core/Component.h"

class ContentSizeFitter : public Behaviour<ContentSizeFitter> {
 public:
  enum class FitMode { Unconstrained, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  /// Sets the element's size on the fitted axes.
  void Fit();
  void LateUpdate() override { Fit(); }
};
