#pragma once
// Sphere casts of many balls against the few colliders of a board, through a coarse grid of
// its own (internal to engine/physics; the game holds one and casts through it).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/RaycastHit.h"

class Collider;

/// Answers a sphere cast exactly as Physics::SphereCast does (same collider, distance, point
/// and normal), from a grid that holds only the colliders on the cast's layers, each in the
/// cells its bounds grown by the cast's radius cover. Then a cast walks only the cells its
/// centre line crosses, nearest first. The grid is built again whenever the physics world's
/// colliders on those layers changed (placed, moved, resized, taken out), so cells that move
/// or change size are always seen where they are. Of colliders hit at exactly the same
/// distance, both casts take the one with the lowest Collider::serial().
class BoardSweepGrid {
 public:
  /// `cellSize`: the side of a grid cell, world units; the board's pitch keeps one collider in
  /// most cells.
  explicit BoardSweepGrid(float cellSize);

  /// As Physics::SphereCast(origin, radius, direction, maxDistance, layerMask).
  std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                       float maxDistance, int layerMask);

  /// Times the grid was built so far.
  std::uint64_t builds() const { return m_builds; }

 private:
  void build(int layerMask, float radius);
  void cellRange(float lo, float hi, float origin, int cells, int& first, int& last) const;
  // The nearest hit among the cells the centre line crosses.
  bool walk(Vector3 origin, Vector3 unit, float radius, float maxDistance, int layerMask,
            RaycastHit& out);

  float m_cellSize;
  // What the grid was built for.
  bool m_built = false;
  int m_mask = 0;
  float m_radius = 0;
  std::uint64_t m_changes = 0;
  std::uint64_t m_builds = 0;
  // Colliders spread too wide for a grid: casts go to the world.
  bool m_unusable = false;

  float m_originX = 0, m_originZ = 0;
  int m_columns = 0, m_rows = 0;
  // Items of each cell: m_cellItems[m_cellStart[c] .. m_cellStart[c + 1]).
  std::vector<int> m_cellStart;
  std::vector<int> m_cellItems;
  std::vector<int> m_fill;
  // What a cast reads of an item, side by side.
  struct Item {
    // Its bounds grown as its cells were chosen: a centre line that misses them, or meets them
    // only beyond the best hit so far, cannot hit the item any nearer.
    Bounds grown;
    Collider* collider = nullptr;
    // The last cast that looked at it.
    std::uint32_t stamp = 0;
  };
  std::vector<Item> m_items;
  std::uint32_t m_query = 0;
};
