/*
 * Turns anchors, pivot, size and offset into rectangles, Transform positions and screen matrices.
 * Rectangles resolve through the parents: rect asks for the parent's rect until a root canvas or a
 * parent without a RectTransform ends the chain. Screen matrices multiply along the parents too,
 * settling each element's layout on the way. The anchored position is what layout writes from, and
 * the last written local position is remembered so that a move made directly on the Transform can
 * be recognised.
 */
#include "engine/ui/RectTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

namespace {
// A nested canvas also gives null and is laid out like an ordinary element.
const Canvas* rootCanvasOn(const GameObject* go) {
  const auto* canvas = go->GetComponent<Canvas>();
  return canvas && canvas->isRootCanvas() ? canvas : nullptr;
}

// Object space to screen for any object: UI elements through their layout, plain objects
// through their Transform, a root canvas centred on the screen at its scale.
glm::mat4 screenMatrixOf(const GameObject* go) {
  if (const auto* rt = go->GetComponent<RectTransform>()) return rt->localToScreenMatrix();
  const GameObject* parent = go->parentObject();
  const glm::mat4 local = RectTransform::localMatrixOf(go->transform());
  // Without a parent, the object's local units count as screen pixels.
  return parent ? screenMatrixOf(parent) * local : local;
}
}  // namespace

glm::mat4 RectTransform::localMatrixOf(const Transform& t) {
  // Read from the right: a point is scaled, then turned, then moved.
  return glm::translate(glm::mat4(1), t.localPosition()) *
         glm::mat4_cast(Transform::eulerToQuat(t.localEulerAngles())) *
         glm::scale(glm::mat4(1), t.localScale());
}

RectTransform* RectTransform::Of(GameObject* go) {
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

Rect RectTransform::parentRect() const {
  const GameObject* parent = gameObject()->parentObject();
  if (parent)
    if (const auto* prt = parent->GetComponent<RectTransform>()) return prt->rect();
  // Anchors inside a plain object collapse onto its origin.
  return {};
}

Vector2 RectTransform::sizeIn(const Rect& parent) const {
  // Anchors 0 and 1 in a parent 800 wide with a sizeDelta of -20 give 780; when the anchors
  // coincide, sizeDelta is the whole size.
  return (anchorMax - anchorMin) * parent.size() + sizeDelta;
}

Vector2 RectTransform::anchorReference(const Rect& parent) const {
  const Vector2 lo = parent.min() + anchorMin * parent.size();
  const Vector2 hi = parent.min() + anchorMax * parent.size();
  // The pivot picks a point between the two anchor corners. In a parent spanning -400 to 400,
  // anchors 0.25 and 0.75 give -200 and 200, so pivot 0 refers to -200 and pivot 0.5 to 0.
  return lo + (hi - lo) * pivot;
}

Rect RectTransform::rectIn(const Rect& parent) const {
  const Vector2 size = sizeIn(parent);
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
  if (const Canvas* canvas = rootCanvasOn(gameObject())) {
    // A root canvas takes its size from the canvas; its anchors and sizeDelta play no part.
    const Vector2 size = canvas->canvasSize();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
  return rectIn(parentRect());
}

void RectTransform::applyLayout() const {
  if (const Canvas* canvas = rootCanvasOn(gameObject())) {
    placeAsRootCanvas(canvas->scaleFactor());
    return;
  }
  applyLayoutIn(parentRect());
}

// Unlike applyLayoutIn, this does not adopt a direct move: the position and scale are simply
// overwritten.
void RectTransform::placeAsRootCanvas(float scale) const {
  Transform& t = transform();
  t.setLocalPosition({Screen::width() * 0.5f, Screen::height() * 0.5f, 0});
  t.setLocalScale({scale, scale, scale});
  m_writtenLocal = t.localPosition();
  m_hasWritten = true;
}

void RectTransform::applyLayoutIn(const Rect& parent) const {
  Transform& t = transform();
  const Vector2 reference = anchorReference(parent);
  const Vector3 local = t.localPosition();
  // With the reference at 400 and an anchored position of 10, layout writes 410; if a tween then
  // sets 450, the anchored position becomes 50. Before the first write there is nothing to compare
  // with, so the stored anchored position stands.
  if (m_hasWritten && local != m_writtenLocal)
    m_anchoredPosition = Vector2(local.x, local.y) - reference;
  const Vector2 xy = reference + m_anchoredPosition;
  t.setLocalPosition({xy.x, xy.y, local.z});
  // Read back from the Transform, so the next comparison is with what it really holds.
  m_writtenLocal = t.localPosition();
  m_hasWritten = true;
}

Vector2 RectTransform::anchoredPosition() const {
  applyLayout();
  return m_anchoredPosition;
}

void RectTransform::setAnchoredPosition(Vector2 position) {
  // This first pass absorbs any pending direct move; otherwise the second pass would adopt that
  // move and lose the new position.
  applyLayout();
  m_anchoredPosition = position;
  applyLayout();
}

Vector3 RectTransform::anchoredPosition3D() const {
  const Vector2 xy = anchoredPosition();
  return {xy.x, xy.y, transform().localPosition().z};
}

void RectTransform::setAnchoredPosition3D(Vector3 position) {
  setAnchoredPosition({position.x, position.y});
  Vector3 local = transform().localPosition();
  local.z = position.z;
  transform().setLocalPosition(local);
  // Recorded so that the next layout does not take the new z for a direct move.
  m_writtenLocal = local;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Vector2 span = (anchorMax - anchorMin) * parentRect().size();
  const int i = axis == Axis::Horizontal ? 0 : 1;
  // Solves sizeIn for sizeDelta: a size of 300 with anchors spanning 800 needs -500.
  sizeDelta[i] = size - span[i];
}

glm::mat4 RectTransform::localToScreenMatrix() const {
  // Must come before the Transform is read, since it may change the local position.
  applyLayout();
  const glm::mat4 local = RectTransform::localMatrixOf(transform());
  // A root canvas is already placed in screen pixels, so objects above it are left out.
  if (rootCanvasOn(gameObject())) return local;
  const GameObject* parent = gameObject()->parentObject();
  return parent ? screenMatrixOf(parent) * local : local;
}

Vector2 RectTransform::screenPosition() const {
  const glm::vec4 p = localToScreenMatrix() * glm::vec4(0, 0, 0, 1);
  return {p.x, p.y};
}

void RectTransform::setScreenPosition(Vector2 screen) {
  const GameObject* parent = gameObject()->parentObject();
  // Undoing the parent's screen matrix turns the pixel into a local position; the old z is kept.
  const glm::mat4 toParent = glm::inverse(parent ? screenMatrixOf(parent) : glm::mat4(1));
  const glm::vec4 local = toParent * glm::vec4(screen.x, screen.y, 0, 1);
  const Vector3 old = transform().localPosition();
  transform().setLocalPosition({local.x, local.y, old.z});
  applyLayout();
}

void RectTransform::GetScreenCorners(Vector2 out[4]) const {
  const Rect r = rect();
  const glm::mat4 m = localToScreenMatrix();
  // Each corner goes through the matrix separately, so a turned element gives its true corners.
  const Vector2 local[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec4 p = m * glm::vec4(local[i], 0, 1);
    out[i] = {p.x, p.y};
  }
}
