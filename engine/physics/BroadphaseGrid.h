#pragma once
// A uniform grid over the x-z plane that narrows queries down to nearby items (internal to
// engine/physics). Items are small integer ids kept up to date one by one; each query visits
// an item at most once.
#include <emmintrin.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/Bounds.h"

class BroadphaseGrid {
 public:
  /// Side of a grid cell, world units: below a brick's size, so that a ball's query meets few
  /// neighbours (chosen by measuring bench_physics on a full board).
  static constexpr float kCellSize = 2.0f;

  BroadphaseGrid();
  /// Places `item` (new or moved) by its bounds; `layerBits` are the mask bits it answers to
  /// (queries pass the layers they want and never visit the others' entries).
  void update(int item, const Bounds& bounds, std::uint32_t layerBits);
  void remove(int item);
  /// True while `item` is placed (in cells or among the large items).
  bool holds(int item) const {
    return item >= 0 && item < static_cast<int>(m_places.size()) && m_places[item].present;
  }
  /// Layers whose items gather in crowds (the balls of a volley, which ignore each other):
  /// queries that ask for none of them pass over their entries without walking them.
  void setCrowdLayers(std::uint32_t layerBits);
  /// Gives item `from` the id `to` (which must be free).
  void renumber(int from, int to);
  /// After a round of updates: refresh the extent that sweeps are clipped to (it grows as items
  /// arrive; measured again only after an item on its edge moved or left).
  void finishUpdates();

  /// Visits items whose cells a sphere of `radius` swept from `origin` along the unit
  /// `direction` may touch, roughly nearest first. Cells farther along than `best` (updated by
  /// the caller while visiting) are skipped, so a near hit ends the walk early. Items in cells
  /// answer only to `layers`; large items are visited whatever their layer.
  template <class Visit>
  void forSweep(Vector3 origin, Vector3 direction, float radius, float maxDistance,
                const float& best, std::uint32_t layers, Visit&& visit);
  /// Visits items on `layers` whose bounds overlap `bounds`, the large items on `layers` (unlike
  /// forSweep) and, for bounds spanning too many cells, every item.
  template <class Visit>
  void forBounds(const Bounds& bounds, std::uint32_t layers, Visit&& visit);

 private:
  static constexpr int kDimBits = 6;
  static constexpr int kDim = 1 << kDimBits;
  // Items spanning more cells than this are kept aside and visited by every query.
  static constexpr int kMaxCellsPerItem = 256;
  static constexpr int kMaxSpan = kDim / 2;
  static constexpr float kInf = std::numeric_limits<float>::infinity();
  // Sweeps that meet the items farther out than this, or cross more than this of them, are
  // not walked cell by cell: a float crossing that far out no longer grows by a cell's step.
  static constexpr float kMaxWalk = 1.0e5f;
  // Bounds and layer are kept beside the id so that most candidates are rejected without a
  // cache miss (a crowd of balls that ignore each other shares the cells they fly through).
  struct Entry {
    int item;
    std::uint32_t layerBits;
    Bounds bounds;
  };
  // Entries in arrival order, a removal filling its gap with the last one: the order queries
  // visit. Beside them, those on no crowd layer, in the same order (rebuilt when stale).
  struct Bucket {
    std::vector<Entry> all;
    std::vector<Entry> quiet;
    bool quietStale = true;
  };
  // Items covering this many cells or fewer know where their entry stands in each bucket.
  static constexpr int kIndexedCells = 4;
  // Where an item is: a rectangle of cells, or the list of large items.
  struct Place {
    bool present = false;
    bool large = false;
    std::uint32_t layerBits = 0;
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    Bounds bounds;
    // Per cell (rows of z, x within), the entry's index in that cell's bucket's `all`.
    bool indexed = false;
    std::array<int, kIndexedCells> at{};
  };

  // The cells of a rectangle's corners on the x-z plane.
  struct CellRect {
    int x0, z0, x1, z1;
  };
  // floor(coordinate / kCellSize) of the four at once, for every cell an int holds: a query
  // asks for its corners at every step, and floor() is a library call on a plain x86-64 build.
  static CellRect cellsOf(float x0, float z0, float x1, float z1) {
    const __m128 cells = _mm_div_ps(_mm_setr_ps(x0, z0, x1, z1), _mm_set1_ps(kCellSize));
    const __m128i truncated = _mm_cvttps_epi32(cells);
    // All ones (-1) where truncating rounded up.
    const __m128i above = _mm_castps_si128(_mm_cmplt_ps(cells, _mm_cvtepi32_ps(truncated)));
    alignas(16) int out[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi32(truncated, above));
    return {out[0], out[1], out[2], out[3]};
  }
  static int bucketOf(int ix, int iz) {
    return (ix & (kDim - 1)) | ((iz & (kDim - 1)) << kDimBits);
  }
  void beginQuery();
  // Most candidates fail on some axis at random: one combined test spares mispredictions.
  static bool overlapBranchless(const Bounds& a, const Bounds& b) {
    return (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.z <= b.max.z) &
           (b.min.z <= a.max.z) & (a.min.y <= b.max.y) & (b.min.y <= a.max.y);
  }
  template <class Visit>
  void visitItem(int item, Visit& visit) {
    if (m_itemStamp[item] == m_stamp) return;
    m_itemStamp[item] = m_stamp;
    visit(item);
  }
  // The large items on `layers`, for a query that keeps to them.
  template <class Visit>
  void visitLarge(std::uint32_t layers, Visit& visit) {
    if (!(m_largeLayers & layers)) return;
    for (int item : m_large)
      if (m_places[item].layerBits & layers) visitItem(item, visit);
  }
  template <class Visit>
  void visitEveryItem(Visit& visit) {
    for (int item = 0; item < static_cast<int>(m_places.size()); ++item)
      if (m_places[item].present) visitItem(item, visit);
  }
  template <class Visit>
  void visitCell(int ix, int iz, std::uint32_t layers, Visit& visit) {
    const int bucket = bucketOf(ix, iz);
    // Cells sharing a bucket share its contents, so one visit serves them all.
    if (!(m_bucketLayers[bucket] & layers) || m_bucketStamp[bucket] == m_stamp) return;
    m_bucketStamp[bucket] = m_stamp;
    for (const Entry& e : entriesFor(bucket, layers))
      if (e.layerBits & layers) visitItem(e.item, visit);
  }
  template <class Visit>
  void visitBucketOverlapping(int bucket, const Bounds& bounds, std::uint32_t layers,
                              Visit& visit) {
    if (!(m_bucketLayers[bucket] & layers) || m_bucketStamp[bucket] == m_stamp) return;
    m_bucketStamp[bucket] = m_stamp;
    for (const Entry& e : entriesFor(bucket, layers))
      if ((e.layerBits & layers) && overlapBranchless(e.bounds, bounds)) visitItem(e.item, visit);
  }
  // A query that asks for no crowd layer walks the bucket's quiet entries: the same entries it
  // would visit, in the same order.
  const std::vector<Entry>& entriesFor(int bucket, std::uint32_t layers) {
    Bucket& b = m_buckets[bucket];
    if (m_crowdBits == 0 || (layers & m_crowdBits) != 0) return b.all;
    if (b.quietStale) rebuildQuiet(b);
    return b.quiet;
  }
  bool clipToPopulated(Vector3 origin, Vector3 direction, float radius, float& t0, float& t1) const;
  static Place placeFor(const Bounds& bounds);
  // Keep the item count and extent as an item's place is given up or taken.
  void leaving(const Place& place);
  void arriving(const Place& place);
  // Drops the item's entries, leaving count and extent alone.
  void takeOut(int item);
  // Calls fn(bucket, cell) for each cell of the place, `cell` counting from 0 as Place::at does.
  template <class Fn>
  void forEachBucket(const Place& place, Fn&& fn) {
    int cell = 0;
    for (int iz = place.z0; iz <= place.z1; ++iz)
      for (int ix = place.x0; ix <= place.x1; ++ix) fn(bucketOf(ix, iz), cell++);
  }
  bool isCrowd(const Entry& e) const { return (e.layerBits & m_crowdBits) != 0; }
  // Where the item's entry stands in the bucket's `all` (it must be there).
  int entryIndex(int item, int bucket, int cell) const;
  // Notes that the item's entry now stands at `index` in the bucket.
  void entryMoved(int item, int bucket, int index);
  void pushEntry(int bucket, int cell, const Entry& entry);
  void refreshBucketLayers(int bucket);
  void refreshLargeLayers();
  void removeEntry(int bucket, int index);
  // The quiet entry of an item in the bucket, or null.
  static Entry* quietEntry(Bucket& bucket, int item);
  void rebuildQuiet(Bucket& bucket);

  std::vector<Bucket> m_buckets;
  // The layers of each bucket's entries: most of a board's cells hold nothing a ball meets, and
  // a query passes over them without reading their bucket.
  std::vector<std::uint32_t> m_bucketLayers;
  // Entries on these layers are left out of the quiet lists.
  std::uint32_t m_crowdBits = 0;
  std::vector<Place> m_places;
  std::vector<int> m_large;
  // The layers of the large items.
  std::uint32_t m_largeLayers = 0;
  std::vector<std::uint32_t> m_itemStamp;
  std::vector<std::uint32_t> m_bucketStamp;
  std::uint32_t m_stamp = 0;
  int m_gridItems = 0;
  bool m_extentStale = false;
  // x-z extent of the items in cells, for clipping sweeps.
  float m_minX = kInf, m_maxX = -kInf, m_minZ = kInf, m_maxZ = -kInf;
};

template <class Visit>
void BroadphaseGrid::forSweep(Vector3 origin, Vector3 direction, float radius, float maxDistance,
                              const float& best, std::uint32_t layers, Visit&& visit) {
  beginQuery();
  for (int item : m_large) visitItem(item, visit);
  float t0 = 0;
  float t1 = maxDistance;
  if (m_gridItems == 0 || !clipToPopulated(origin, direction, radius, t0, t1)) return;
  if (!(t0 <= kMaxWalk && t1 - t0 <= kMaxWalk)) {
    visitEveryItem(visit);
    return;
  }
  const int reach = static_cast<int>(std::ceil(radius / kCellSize + 1e-4f));
  const float startX = origin.x + direction.x * t0;
  const float startZ = origin.z + direction.z * t0;
  const CellRect start = cellsOf(startX, startZ, startX, startZ);
  int ix = start.x0;
  int iz = start.z0;
  const int stepX = direction.x > 0 ? 1 : -1;
  const int stepZ = direction.z > 0 ? 1 : -1;
  const auto firstCrossing = [t0](int cell, float start, float d) {
    if (d == 0) return kInf;
    const float edge = static_cast<float>(cell + (d > 0 ? 1 : 0)) * kCellSize;
    return t0 + (edge - start) / d;
  };
  float crossX = firstCrossing(ix, startX, direction.x);
  float crossZ = firstCrossing(iz, startZ, direction.z);
  const float deltaX = direction.x != 0 ? kCellSize / std::fabs(direction.x) : kInf;
  const float deltaZ = direction.z != 0 ? kCellSize / std::fabs(direction.z) : kInf;
  while (true) {
    for (int dz = -reach; dz <= reach; ++dz)
      for (int dx = -reach; dx <= reach; ++dx) visitCell(ix + dx, iz + dz, layers, visit);
    const float next = std::fmin(crossX, crossZ);
    // Written so that a crossing that is not a number ends the walk too.
    if (!(next <= t1) || next > best) return;
    if (crossX < crossZ) {
      ix += stepX;
      crossX += deltaX;
    } else {
      iz += stepZ;
      crossZ += deltaZ;
    }
  }
}

template <class Visit>
void BroadphaseGrid::forBounds(const Bounds& bounds, std::uint32_t layers, Visit&& visit) {
  // No wider than a cell (a ball): two cells a side, unless a rounded width hides a third.
  const bool small =
      bounds.max.x - bounds.min.x <= kCellSize && bounds.max.z - bounds.min.z <= kCellSize;
  if (!small) {
    const bool finite = std::isfinite(bounds.min.x) && std::isfinite(bounds.max.x) &&
                        std::isfinite(bounds.min.z) && std::isfinite(bounds.max.z);
    const float cellsX = finite ? (bounds.max.x - bounds.min.x) / kCellSize + 1 : kInf;
    const float cellsZ = finite ? (bounds.max.z - bounds.min.z) / kCellSize + 1 : kInf;
    if (cellsX * cellsZ > static_cast<float>(kMaxCellsPerItem) || cellsX > kMaxSpan ||
        cellsZ > kMaxSpan) {
      beginQuery();
      visitEveryItem(visit);
      return;
    }
  }
  const CellRect r = cellsOf(bounds.min.x, bounds.min.z, bounds.max.x, bounds.max.z);
  // A crowd of balls asks at every step, many of them far from anything: the layers of the
  // (at most) four buckets tell without a branch per cell when there is nothing to visit. A
  // side of one cell names its bucket twice, and the bucket's stamp passes over the second.
  if (small && r.x1 - r.x0 <= 1 && r.z1 - r.z0 <= 1) {
    const int corners[4] = {bucketOf(r.x0, r.z0), bucketOf(r.x1, r.z0), bucketOf(r.x0, r.z1),
                            bucketOf(r.x1, r.z1)};
    if (!((m_largeLayers | m_bucketLayers[corners[0]] | m_bucketLayers[corners[1]] |
           m_bucketLayers[corners[2]] | m_bucketLayers[corners[3]]) &
          layers))
      return;
    beginQuery();
    visitLarge(layers, visit);
    // Rows of z, x within, as the loop below.
    for (const int bucket : corners) visitBucketOverlapping(bucket, bounds, layers, visit);
    return;
  }
  beginQuery();
  visitLarge(layers, visit);
  for (int iz = r.z0; iz <= r.z1; ++iz)
    for (int ix = r.x0; ix <= r.x1; ++ix)
      visitBucketOverlapping(bucketOf(ix, iz), bounds, layers, visit);
}
