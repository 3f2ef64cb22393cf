#pragma once
// The size an element would like: its text's, its layout group's, or else its own.
#include "engine/core/Math.h"

class GameObject;

class LayoutUtility {
 public:
  /// Preferred width and height in canvas units.
  static Vector2 GetPreferredSize(const GameObject& go);
  /// Runs the fitters and layout groups of `go` (fitters first), as a layout pass does.
  static void Rebuild(GameObject& go);
};
