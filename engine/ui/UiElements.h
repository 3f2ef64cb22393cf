#pragma once
// Walks the active canvases and lists their visible graphics in draw order.
#include <glm/mat4x4.hpp>
#include <optional>
#include <vector>

#include "engine/ui/UiTypes.h"

class Scene;
class Graphic;

/// One graphic with its placement on the screen (pixels, origin bottom-left, y up).
/// Transient: valid until the scene changes.
struct UiElement {
  Graphic* graphic = nullptr;
  /// Element space to screen.
  glm::mat4 toScreen{1};
  /// The rectangle in element space.
  Rect local;
  /// Screen rectangle the element is clipped to, when a RectMask2D is above it.
  std::optional<Rect> clip;
  /// Sorting order of its canvas.
  int sortingOrder = 0;
};

class UiElements {
 public:
  /// Graphics of every active canvas: canvases by ascending sorting order (equal orders in
  /// hierarchy order), each canvas's graphics in hierarchy order. Lays the elements out.
  static std::vector<UiElement> Collect(Scene& scene);
  /// The same into `out` (cleared first), reusing its storage and the walk's own.
  static void CollectInto(Scene& scene, std::vector<UiElement>& out);
  /// Whether screen point `p` lies inside the element and its clip.
  static bool Contains(const UiElement& e, Vector2 p);
};
