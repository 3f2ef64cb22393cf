#include "engine/physics/BoardSweepGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeQueries.h"

namespace {

// Grown bounds reach this much farther than the cast's radius: a sphere that starts touching a
// surface (within ShapeQueries::kContactSlop) and the float error of the walk's cell crossings
// both stay well inside it.
constexpr float kMargin = 0.01f;
// A board fits in far fewer cells; colliders spread wider than this leave casts to the world.
constexpr long kMaxCells = 1 << 16;

bool finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// 1 / unit on each axis where unit is not 0 (infinity where that overflows). Entry into grown
// bounds multiplies by these: the rounding, and a NaN where a line runs in a face of the
// bounds, tell only within a hair of them, kMargin away from anything the sweep can hit.
Vector3 reciprocals(Vector3 unit) {
  Vector3 inverse(0);
  for (int k = 0; k < 3; ++k)
    if (unit[k] != 0) inverse[k] = 1 / unit[k];
  return inverse;
}

// Where the line origin + t unit (t >= 0) enters the box, or infinity when it never does.
float entryInto(const Bounds& box, Vector3 origin, Vector3 unit, Vector3 inverse) {
  float enter = 0, leave = INFINITY;
  for (int k = 0; k < 3; ++k) {
    if (unit[k] == 0) {
      if (origin[k] < box.min[k] || origin[k] > box.max[k]) return INFINITY;
      continue;
    }
    float a = (box.min[k] - origin[k]) * inverse[k];
    float b = (box.max[k] - origin[k]) * inverse[k];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return INFINITY;
  }
  return enter;
}

}  // namespace

BoardSweepGrid::BoardSweepGrid(float cellSize) : m_cellSize(cellSize) {}

void BoardSweepGrid::cellRange(float lo, float hi, float origin, int cells, int& first,
                               int& last) const {
  first = std::clamp(static_cast<int>(std::floor((lo - origin) / m_cellSize)), 0, cells - 1);
  last = std::clamp(static_cast<int>(std::floor((hi - origin) / m_cellSize)), 0, cells - 1);
}

void BoardSweepGrid::build(int layerMask, float radius) {
  PhysicsWorld& world = PhysicsWorld::instance();
  ++m_builds;
  m_built = true;
  m_unusable = false;
  m_mask = layerMask;
  m_radius = radius;
  m_changes = world.placedChanges(layerMask);
  m_items.clear();
  m_query = 0;
  const float grow = radius + kMargin;
  world.forEachPlaced(layerMask, [&](Collider& c) {
    const Bounds& b = c.bounds();
    m_items.push_back({{b.min - Vector3(grow), b.max + Vector3(grow)}, &c});
  });
  float minX = INFINITY, minZ = INFINITY, maxX = -INFINITY, maxZ = -INFINITY;
  for (const Item& item : m_items) {
    minX = std::min(minX, item.grown.min.x);
    minZ = std::min(minZ, item.grown.min.z);
    maxX = std::max(maxX, item.grown.max.x);
    maxZ = std::max(maxZ, item.grown.max.z);
  }
  m_columns = m_rows = 0;
  m_cellStart.assign(1, 0);
  m_cellItems.clear();
  if (m_items.empty()) return;
  const float columns = std::floor((maxX - minX) / m_cellSize) + 1;
  const float rows = std::floor((maxZ - minZ) / m_cellSize) + 1;
  if (!(columns * rows <= static_cast<float>(kMaxCells))) {
    m_unusable = true;
    return;
  }
  m_originX = minX;
  m_originZ = minZ;
  m_columns = static_cast<int>(columns);
  m_rows = static_cast<int>(rows);

  // Cells list their items in slot order, counted first and then filled.
  const size_t cells = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);
  m_cellStart.assign(cells + 1, 0);
  const auto forCells = [&](const Item& item, auto&& fn) {
    int x0, x1, z0, z1;
    cellRange(item.grown.min.x, item.grown.max.x, m_originX, m_columns, x0, x1);
    cellRange(item.grown.min.z, item.grown.max.z, m_originZ, m_rows, z0, z1);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) fn(static_cast<size_t>(z) * m_columns + x);
  };
  for (const Item& item : m_items) forCells(item, [&](size_t cell) { ++m_cellStart[cell + 1]; });
  for (size_t cell = 0; cell < cells; ++cell) m_cellStart[cell + 1] += m_cellStart[cell];
  m_cellItems.resize(static_cast<size_t>(m_cellStart[cells]));
  m_fill.assign(m_cellStart.begin(), m_cellStart.end() - 1);
  for (size_t i = 0; i < m_items.size(); ++i)
    forCells(m_items[i], [&](size_t cell) {
      m_cellItems[static_cast<size_t>(m_fill[cell]++)] = static_cast<int>(i);
    });
}

std::optional<RaycastHit> BoardSweepGrid::SphereCast(Vector3 origin, float radius,
                                                     Vector3 direction, float maxDistance,
                                                     int layerMask) {
  PhysicsWorld& world = PhysicsWorld::instance();
  // The same checks and the same normalising as the world's cast, so the same numbers.
  const float length = glm::length(direction);
  if (!(length > 1e-12f) || !finite(origin) || !finite(direction) || !(maxDistance >= 0))
    return std::nullopt;
  const Vector3 unit = direction / length;
  const float r = std::fmax(radius, 0.0f);
  world.syncIfDirty();
  if (!m_built || layerMask != m_mask || r != m_radius ||
      world.placedChanges(layerMask) != m_changes)
    build(layerMask, r);
  if (m_unusable) return world.sweep(origin, radius, direction, maxDistance, layerMask);
  RaycastHit hit;
  if (!walk(origin, unit, r, maxDistance, layerMask, hit)) return std::nullopt;
  return hit;
}

bool BoardSweepGrid::walk(Vector3 origin, Vector3 unit, float radius, float maxDistance,
                          int layerMask, RaycastHit& out) {
  if (m_items.empty()) return false;
  // The part of the centre line over the grid.
  float t0 = 0, t1 = maxDistance;
  const float lo[2] = {m_originX, m_originZ};
  const float hi[2] = {m_originX + static_cast<float>(m_columns) * m_cellSize,
                       m_originZ + static_cast<float>(m_rows) * m_cellSize};
  if (!ShapeQueries::clipToArea(origin, unit, lo, hi, t0, t1)) return false;
  if (++m_query == 0) {
    for (Item& item : m_items) item.stamp = 0;
    m_query = 1;
  }
  const float startX = origin.x + unit.x * t0;
  const float startZ = origin.z + unit.z * t0;
  int ix =
      std::clamp(static_cast<int>(std::floor((startX - m_originX) / m_cellSize)), 0, m_columns - 1);
  int iz =
      std::clamp(static_cast<int>(std::floor((startZ - m_originZ) / m_cellSize)), 0, m_rows - 1);
  const int stepX = unit.x > 0 ? 1 : -1;
  const int stepZ = unit.z > 0 ? 1 : -1;
  const auto firstCrossing = [&](int cell, float start, float gridOrigin, float dir) {
    if (dir == 0) return INFINITY;
    const float edge = gridOrigin + static_cast<float>(cell + (dir > 0 ? 1 : 0)) * m_cellSize;
    return t0 + (edge - start) / dir;
  };
  float crossX = firstCrossing(ix, startX, m_originX, unit.x);
  float crossZ = firstCrossing(iz, startZ, m_originZ, unit.z);
  const float deltaX = unit.x != 0 ? m_cellSize / std::fabs(unit.x) : INFINITY;
  const float deltaZ = unit.z != 0 ? m_cellSize / std::fabs(unit.z) : INFINITY;

  // Of hits at the same distance the lowest serial wins, so the order cells and items come in
  // does not matter.
  const Vector3 inverse = reciprocals(unit);
  Collider* bestCollider = nullptr;
  SweepHit best;
  const auto answer = [&] {
    if (!bestCollider) return false;
    out = RaycastHit{best.point, best.normal, best.distance, Ref<Collider>(bestCollider)};
    return true;
  };
  float reach = maxDistance + kMargin;
  while (true) {
    const size_t cell = static_cast<size_t>(iz) * static_cast<size_t>(m_columns) + ix;
    for (int at = m_cellStart[cell]; at < m_cellStart[cell + 1]; ++at) {
      Item& item = m_items[static_cast<size_t>(m_cellItems[static_cast<size_t>(at)])];
      if (item.stamp == m_query) continue;
      item.stamp = m_query;
      if (!(entryInto(item.grown, origin, unit, inverse) <= reach)) continue;
      Collider* c = item.collider;
      if (c->isTrigger || !LayerMask::Contains(layerMask, c->gameObject()->layer)) continue;
      SweepHit hit;
      if (!ShapeQueries::sweep(c->worldShape(), origin, unit, radius, maxDistance, hit)) continue;
      if (bestCollider && hit.distance > best.distance) continue;
      if (bestCollider && hit.distance == best.distance && c->serial() > bestCollider->serial())
        continue;
      bestCollider = c;
      best = hit;
      reach = best.distance + kMargin;
    }
    // Crossings are never NaN.
    const float next = crossX < crossZ ? crossX : crossZ;
    if (!(next <= t1) || (bestCollider && next > reach)) return answer();
    if (crossX < crossZ) {
      ix += stepX;
      crossX += deltaX;
      if (ix < 0 || ix >= m_columns) return answer();
    } else {
      iz += stepZ;
      crossZ += deltaZ;
      if (iz < 0 || iz >= m_rows) return answer();
    }
  }
}
