/*
 * Holds a number within a range and shows it through the anchors of a fill and a handle. Presses
 * and drags are turned into a fraction along the control, then into a value, and end in set(), as
 * do calls from code. That one path clamps, rounds, redraws and notifies.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"

void Slider::set(float v, bool notify) {
  // Sorting the limits first lets a reversed range work: minValue 10 and maxValue 0 still clamp to
  // 0..10.
  v = std::fmin(std::fmax(v, std::fmin(minValue, maxValue)), std::fmax(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  const bool changed = v != m_value;
  m_value = v;
  // Visuals are refreshed even when the value is unchanged, and before listeners run, so a
  // listener sees the fill and handle already moved.
  updateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::setValue(float v) {
  set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  set(v, false);
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (maxValue == minValue) return 0;
  return mathf::clamp01((m_value - minValue) / (maxValue - minValue));
}

void Slider::setNormalizedValue(float fraction) {
  setValue(minValue + (maxValue - minValue) * mathf::clamp01(fraction));
}

void Slider::updateVisuals() {
  const int axis = direction == Direction::LeftToRight ? 0 : 1;
  const float f = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin[axis] = 0;
    fill->anchorMax[axis] = f;
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin[axis] = f;
    handle->anchorMax[axis] = f;
  }
}

void Slider::setFromPointer(Vector2 screen) {
  const RectTransform* rt = gameObject()->GetComponent<RectTransform>();
  if (!rt) return;
  // Undoing the full matrix brings the pointer into the rectangle's own units, so scaling and
  // rotation of the control are accounted for.
  const glm::vec4 local = glm::inverse(rt->localToScreenMatrix()) * glm::vec4(screen, 0, 1);
  const Rect r = rt->rect();
  const float f = direction == Direction::LeftToRight ? (local.x - r.xMin()) / r.width
                                                      : (local.y - r.yMin()) / r.height;
  // A rectangle of zero width or height makes the division infinite or NaN; the value is then left
  // alone.
  if (std::isfinite(f)) setNormalizedValue(f);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  setFromPointer(e.position);
  onPointerDown.Invoke();
}

void Slider::OnPointerUp(PointerEventData& e) {
  Selectable::OnPointerUp(e);
  if (IsInteractable()) onPointerUp.Invoke();
}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) setFromPointer(e.position);
}

void Slider::remapReferences(const CloneMap& map) {
  Selectable::remapReferences(map);
  map.remap(fillRect);
  map.remap(handleRect);
}
