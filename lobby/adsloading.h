#pragma once
// The spinning mark of the ad-loading overlay.
#include "engine/core/GameObject.h"

class adsloading : public Behaviour<adsloading> {
 public:
  /// Degrees per second about the object's own z axis.
  float speed = -200;
  void Update() override;
};
