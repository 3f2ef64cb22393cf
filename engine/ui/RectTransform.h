#pragma once
// The rectangle of an interface element inside its parent's rectangle.
#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

/// Lays an element out in canvas units (reference pixels of the root canvas, y up).
/// The anchored position is the element's own truth: layout writes the Transform's local
/// position from it. When game code or a tween moves the Transform directly, the next layout
/// adopts that local position as the new anchored position, so both ways of moving work.
/// Rotation (about z) and scale come from the Transform.
class RectTransform : public Behaviour<RectTransform> {
 public:
  enum class Axis { Horizontal, Vertical };

  /// Anchor corners as fractions of the parent's rectangle.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  /// The point the element turns and scales about, as a fraction of its own rectangle.
  Vector2 pivot{0.5f, 0.5f};
  /// Size minus the anchors' span, in canvas units.
  Vector2 sizeDelta{100, 100};

  /// Offset of the pivot from the anchors' reference point, in the parent's units.
  Vector2 anchoredPosition() const;
  void setAnchoredPosition(Vector2 position);
  /// The anchored position plus the local z.
  Vector3 anchoredPosition3D() const;
  void setAnchoredPosition3D(Vector3 position);

  /// The rectangle in this element's own space, relative to its pivot.
  Rect rect() const;
  /// Sets the size along one axis, keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  /// Element space to screen pixels (origin bottom-left, y up).
  glm::mat4 localToScreenMatrix() const;
  /// The pivot in screen pixels.
  Vector2 screenPosition() const;
  /// Moves the element so its pivot lies on `screen` (pixels, origin bottom-left).
  void setScreenPosition(Vector2 screen);
  /// Corners of the rectangle in screen pixels: lower-left, upper-left, upper-right, lower-right.
  void GetScreenCorners(Vector2 out[4]) const;

  /// Writes the Transform's local position from the layout (adopting a direct move first).
  /// Called by every layout walk; game code rarely needs it.
  void applyLayout() const;

  /// Centres a root canvas's element on the screen at `scale` screen pixels per canvas unit, so
  /// that its world space is screen pixels.
  void placeAsRootCanvas(float scale) const;

  /// The rectangle inside a parent rectangle already known (layout walks pass it down).
  Rect rectIn(const Rect& parent) const;
  /// applyLayout with the parent's rectangle already known. Not for a root canvas.
  void applyLayoutIn(const Rect& parent) const;

  /// The parent's rectangle in the parent's own space (the screen for a loose element).
  Rect parentRect() const;
  /// A Transform's own translate * rotate * scale.
  static glm::mat4 localMatrixOf(const Transform& t);
  /// The RectTransform of `go`, added when missing.
  static RectTransform* Of(GameObject* go);

 private:
  Vector2 anchorReference(const Rect& parent) const;
  Vector2 sizeIn(const Rect& parent) const;

  // Mutable: reading a layout value first settles the layout.
  mutable Vector2 m_anchoredPosition{0, 0};
  mutable Vector3 m_writtenLocal{0, 0, 0};
  mutable bool m_hasWritten = false;
};
