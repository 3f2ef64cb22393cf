#pragma once
// Lines up the active children of an element one after the other (see the Horizontal and
// Vertical layout groups).
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

class RectTransform;

class LayoutGroup : public Component {
 public:
  struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  RectOffset padding;
  /// Canvas units between two children.
  float spacing = 0;
  /// Where the row of children sits inside the group's rectangle.
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  /// Size children to their preferred size along each axis (else their own size is kept).
  bool childControlWidth = false;
  bool childControlHeight = false;

  /// 0 for a row left to right, 1 for a column top to bottom.
  virtual int axis() const = 0;

  /// Places the active children (their anchors move to the group's top-left corner).
  void Arrange();
  /// The size the children need, padding included.
  Vector2 preferredSize() const;

  void LateUpdate() override { Arrange(); }

 private:
  Vector2 childSize(RectTransform& child) const;
};
