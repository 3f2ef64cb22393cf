/*
 * Stores a line's points behind bounds-checked access and converts them to world space on request.
 */
#include "engine/render/LineRenderer.h"

void LineRenderer::setPositionCount(int count) {
  // A negative count empties the line; points that remain keep their values.
  m_points.resize(count > 0 ? count : 0, Vector3{0, 0, 0});
}

void LineRenderer::SetPosition(int index, Vector3 position) {
  if (index >= 0 && index < positionCount()) m_points[index] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  return (index >= 0 && index < positionCount()) ? m_points[index] : Vector3{0, 0, 0};
}

Vector3 LineRenderer::worldPosition(int index) const {
  const Vector3 p = GetPosition(index);
  return useWorldSpace ? p : transform().TransformPoint(p);
}
