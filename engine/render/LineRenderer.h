#pragma once
// A strip through a list of points: beams and guide lines.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"

/// The strip lies flat in the x–z plane (the board), its width across the line; colours and
/// widths run from the first point to the last.
class LineRenderer : public Registered<LineRenderer, Behaviour<LineRenderer>> {
 public:
  float startWidth = 0.2f;
  float endWidth = 0.2f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 1};
  /// Tint and texture (offset and scale scroll along the line).
  Material material;
  /// World points when true, else points in the object's local space.
  bool useWorldSpace = true;

  void setPositionCount(int count);
  int positionCount() const { return static_cast<int>(m_points.size()); }
  /// Out-of-range indices are ignored (and read as the origin).
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const;
  /// The points in world space.
  Vector3 worldPosition(int index) const;

 private:
  std::vector<Vector3> m_points;
};
