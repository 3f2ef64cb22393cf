/*
 * Measures the content against the view and moves it, working in the view's own space. Content
 * corners go to the screen and back through the inverse of the view's matrix, so scaling anywhere
 * between the two is accounted for. The position setters turn a wanted position into a
 * displacement, which moveContent converts to the content's parent units, applies and announces
 * through onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace {
// Corners may arrive turned or mirrored, so all four are compared to find the upright box around
// them.
Rect boundsOf(const Vector2 corners[4]) {
  Vector2 lo = corners[0], hi = corners[0];
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, corners[i]);
    hi = glm::max(hi, corners[i]);
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
}  // namespace

RectTransform* ScrollRect::viewRT() const {
  // Without a viewport, the scroll rect's own rectangle serves as the view.
  if (RectTransform* v = viewport.get()) return v;
  return gameObject()->GetComponent<RectTransform>();
}

Rect ScrollRect::viewRect() const {
  const RectTransform* v = viewRT();
  return v ? v->rect() : Rect{};
}

Vector2 ScrollRect::screenToView(Vector2 screen) const {
  const RectTransform* v = viewRT();
  if (!v) return screen;
  // A view scaled to zero has no usable inverse, and the result may not be finite; LoopListView
  // checks for that.
  const glm::vec4 p = glm::inverse(v->localToScreenMatrix()) * glm::vec4(screen, 0, 1);
  return {p.x, p.y};
}

Rect ScrollRect::contentBounds() const {
  const RectTransform* c = content.get();
  if (!c) return {};
  Vector2 corners[4];
  c->GetScreenCorners(corners);
  for (Vector2& p : corners) p = screenToView(p);
  return boundsOf(corners);
}

// Gives the shift that would bring the content back against the view's edges, zero where it
// already covers the view. `extra` tries out a move without making it.
Vector2 ScrollRect::boundsOffset(Vector2 extra) const {
  const Rect view = viewRect();
  Rect c = contentBounds();
  c.x += extra.x;
  c.y += extra.y;
  const Vector2 pivot = content ? content->pivot : Vector2(0.5f, 0.5f);
  Vector2 offset{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    float lo = c.min()[axis], hi = c.max()[axis];
    const float excess = view.size()[axis] - (hi - lo);
    // Content smaller than the view rests where its pivot puts it.
    if (excess > 0) {
      // For a view of 0 to 400 and content at 0 to 100 with pivot 1, the box becomes -300 to 100;
      // the offset is then 300, which rests the content at the top.
      lo -= excess * pivot[axis];
      hi += excess * (1 - pivot[axis]);
    }
    if (lo > view.min()[axis])
      offset[axis] = view.min()[axis] - lo;
    else if (hi < view.max()[axis])
      offset[axis] = view.max()[axis] - hi;
  }
  return offset * axisMask();
}

void ScrollRect::moveContent(Vector2 delta) {
  RectTransform* c = content.get();
  if (!c || delta == Vector2(0, 0)) return;
  // View units to the content's parent units (the content sits in the viewport, usually 1:1).
  const glm::mat4 toParent = glm::inverse(
      c->localToScreenMatrix() * glm::inverse(RectTransform::localMatrixOf(c->transform())));
  const glm::mat4 viewToScreen = viewRT()->localToScreenMatrix();
  // Transforming both ends of the move and subtracting them cancels the translation, leaving only
  // the displacement.
  const glm::vec4 a = toParent * viewToScreen * glm::vec4(0, 0, 0, 1);
  const glm::vec4 b = toParent * viewToScreen * glm::vec4(delta, 0, 1);
  c->setAnchoredPosition(c->anchoredPosition() + Vector2(b.x - a.x, b.y - a.y));
  onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
  const Rect view = viewRect();
  const Rect c = contentBounds();
  Vector2 n{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    const float range = c.size()[axis] - view.size()[axis];
    // 0 means the lower or left edges meet, 1 the opposite ones. A view of 0 to 400 with content
    // from -150 to 450 has a range of 200 and gives 0.75; beyond the edges the value leaves 0..1.
    n[axis] = range <= 0 ? 0 : (view.min()[axis] - c.min()[axis]) / range;
  }
  return n;
}

void ScrollRect::setNormalizedPosition(Vector2 n) {
  const Rect view = viewRect();
  const Rect c = contentBounds();
  Vector2 delta{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    const float range = c.size()[axis] - view.size()[axis];
    // An axis with nothing to scroll is left where it is.
    if (range <= 0) continue;
    const float wantMin = view.min()[axis] - n[axis] * range;
    delta[axis] = wantMin - c.min()[axis];
  }
  // Stopped so that a glide under way does not carry the content on from its new place.
  StopMovement();
  moveContent(delta);
}

// The other axis is read and written back so that it stays put. As y points up, 1 shows the top of
// the content.
void ScrollRect::setVerticalNormalizedPosition(float y) {
  setNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::setHorizontalNormalizedPosition(float x) {
  setNormalizedPosition({x, normalizedPosition().y});
}
