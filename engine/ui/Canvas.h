#pragma once
// A drawing surface for interface elements laid over the screen.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiTypes.h"

/// A root canvas (one with no canvas above it) spans its scaler's reference size and is fitted
/// into the screen. A nested canvas with overrideSorting draws at its own sorting order;
/// without it, it draws with its parent canvas in hierarchy order.
class RectTransform;
class CanvasScaler;

class Canvas : public Behaviour<Canvas> {
 public:
  enum class RenderMode { ScreenSpaceOverlay };

  Canvas();
  Canvas(const Canvas& other);
  ~Canvas() override;

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  /// Canvases draw in ascending order; equal orders draw in hierarchy order.
  int sortingOrder = 0;
  bool overrideSorting = false;

  /// True when no canvas sits above this one.
  bool isRootCanvas() const;
  /// The root canvas this one belongs to (itself for a root).
  const Canvas* rootCanvas() const;
  /// The order this canvas draws at: its own when root or overriding, else its parent's.
  int effectiveSortingOrder() const;
  /// True when this canvas starts a draw batch of its own (root or overriding).
  bool drawsSeparately() const { return isRootCanvas() || overrideSorting; }

  /// Size of the root canvas in canvas units (its scaler's answer for the current screen).
  Vector2 canvasSize() const;
  /// Screen pixels per canvas unit.
  float scaleFactor() const;
  /// Where the root canvas lies on the screen, in pixels (origin bottom-left, y up).
  Rect screenRect() const;

  /// A root canvas keeps its Transform on the screen (world space = screen pixels) from its
  /// first frame on, so game code may place elements by world position too. It is placed again
  /// when it turns on and, while on, in the frame after the screen changed or the tree changed
  /// at or above a canvas (CanvasModule); its scaler's settings are read then.
  void Awake() override;
  void OnEnable() override { placeOnScreen(); }
  void OnDestroy() override;

  /// The closest canvas on `go` or above it; null outside every canvas.
  static const Canvas* Of(const GameObject* go);
  /// Every canvas that exists, active or not, in no particular order. The interface walks
  /// start from here rather than searching the whole scene (pooled board objects included).
  static const std::vector<Canvas*>& all();

 private:
  friend class CanvasModule;
  void placeOnScreen() const;
  // What placing a root canvas needs, searched again only when the tree or the components
  // changed at or above a canvas (a copy starts without it).
  struct Placement {
    unsigned long long version = 0;
    bool root = false;
    RectTransform* rect = nullptr;
    const CanvasScaler* scaler = nullptr;
  };
  const Placement& placement() const;
  mutable Placement m_placement;
};
