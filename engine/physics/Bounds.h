#pragma once
// An axis-aligned box in world space.
#include <cmath>

#include "engine/core/Math.h"

/// Axis-aligned bounds; `min` <= `max` on every axis for a valid box.
struct Bounds {
  Vector3 min{0, 0, 0};
  Vector3 max{0, 0, 0};

  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
  /// True when every coordinate is a finite number.
  bool isFinite() const {
    return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) &&
           std::isfinite(max.x) && std::isfinite(max.y) && std::isfinite(max.z);
  }
  /// True when the boxes overlap or touch.
  bool Intersects(const Bounds& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
           min.z <= o.max.z && o.min.z <= max.z;
  }
};
