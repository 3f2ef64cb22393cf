/*
 * Lines up the active direct children that have a RectTransform along axis(), and measures the
 * room they need. Both passes size children through childSize, which rebuilds a child's own layout
 * first, so nested groups settle from the inside out. Arrange measures the whole line before it
 * places the first child, and writes the children's anchors, size and position but not the group's
 * own size.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace {
template <class Fn>
void forEachLaidOutChild(const GameObject& go, Fn&& fn) {
  for (const auto& child : go.children())
    if (child->activeSelf())
      if (auto* rt = child->GetComponent<RectTransform>()) fn(*rt);
}

float alignFraction(TextAnchor a, int axis) {
  // The value is read as row * 3 + column: 5 gives column 2, so 1.0 across, and row 1, so 0.5
  // down.
  const int i = static_cast<int>(a);
  // Columns go left to right; rows go top to bottom, so y runs the other way.
  return axis == 0 ? (i % 3) * 0.5f : (i / 3) * 0.5f;
}
}  // namespace

Vector2 LayoutGroup::childSize(RectTransform& child) const {
  // Has to run before the rectangle is read, since a rebuild can resize what lies inside the
  // child.
  LayoutUtility::Rebuild(*child.gameObject());
  const Vector2 own = child.rect().size();
  const Vector2 preferred = LayoutUtility::GetPreferredSize(*child.gameObject());
  return {childControlWidth ? preferred.x : own.x, childControlHeight ? preferred.y : own.y};
}

Vector2 LayoutGroup::preferredSize() const {
  const int a = axis();
  Vector2 total{0, 0};
  int count = 0;
  forEachLaidOutChild(*gameObject(), [&](RectTransform& child) {
    const Vector2 size = childSize(child);
    total[a] += size[a];
    total[1 - a] = std::max(total[1 - a], size[1 - a]);
    ++count;
  });
  // Gaps lie only between children, and the max keeps an empty group from getting a negative one.
  // Three children of 100 with spacing 10 and padding 5 at both ends need 300 + 20 + 10 = 330.
  total[a] += spacing * std::max(0, count - 1);
  return total + Vector2(padding.left + padding.right, padding.top + padding.bottom);
}

void LayoutGroup::Arrange() {
  const RectTransform* self = gameObject()->GetComponent<RectTransform>();
  if (!self) return;
  const int a = axis();
  const Vector2 inner =
      self->rect().size() - Vector2(padding.left + padding.right, padding.top + padding.bottom);
  const Vector2 needed =
      preferredSize() - Vector2(padding.left + padding.right, padding.top + padding.bottom);
  // Distance from the group's top-left corner (x right, y down) to the next child.
  Vector2 cursor{padding.left, padding.top};
  // The spare room is negative when the children do not fit: centred, 300 needed in 200 starts at
  // -50 and spills equally over both ends.
  cursor[a] += (inner[a] - needed[a]) * alignFraction(childAlignment, a);
  forEachLaidOutChild(*gameObject(), [&](RectTransform& child) {
    const Vector2 size = childSize(child);
    Vector2 at = cursor;
    at[1 - a] += (inner[1 - a] - size[1 - a]) * alignFraction(childAlignment, 1 - a);
    // With both anchors on the parent's top-left corner, sizeDelta is the child's full size and
    // positions count from that corner.
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // The cursor's y runs down but the anchored y runs up, hence the minus. A 100 x 40 child with
    // a centred pivot at (10, 20) gets (60, -40).
    child.setAnchoredPosition(
        {at.x + child.pivot.x * size.x, -(at.y + (1 - child.pivot.y) * size.y)});
    cursor[a] += size[a] + spacing;
  });
}
