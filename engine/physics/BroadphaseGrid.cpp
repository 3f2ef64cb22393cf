#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>

BroadphaseGrid::BroadphaseGrid() : m_buckets(kDim * kDim), m_bucketStamp(kDim * kDim, 0) {}

void BroadphaseGrid::clear(int itemCount) {
  for (int bucket : m_usedBuckets) m_buckets[bucket].clear();
  m_usedBuckets.clear();
  m_large.clear();
  m_itemCount = itemCount;
  // Old stamps are all below the next query's, so they need no reset.
  m_itemStamp.resize(static_cast<size_t>(itemCount), 0);
  m_gridItems = 0;
  m_minX = m_minZ = kInf;
  m_maxX = m_maxZ = -kInf;
}

void BroadphaseGrid::insert(int item, const Bounds& b) {
  const bool finite = std::isfinite(b.min.x) && std::isfinite(b.max.x) && std::isfinite(b.min.z) &&
                      std::isfinite(b.max.z);
  const float cellsX = finite ? (b.max.x - b.min.x) / kCellSize + 1 : kInf;
  const float cellsZ = finite ? (b.max.z - b.min.z) / kCellSize + 1 : kInf;
  if (cellsX * cellsZ > static_cast<float>(kMaxCellsPerItem) || cellsX > kMaxSpan ||
      cellsZ > kMaxSpan) {
    m_large.push_back(item);
    return;
  }
  for (int iz = cellOf(b.min.z); iz <= cellOf(b.max.z); ++iz)
    for (int ix = cellOf(b.min.x); ix <= cellOf(b.max.x); ++ix) {
      const int bucket = bucketOf(ix, iz);
      if (m_buckets[bucket].empty()) m_usedBuckets.push_back(bucket);
      m_buckets[bucket].push_back({item, b});
    }
  ++m_gridItems;
  m_minX = std::min(m_minX, b.min.x);
  m_maxX = std::max(m_maxX, b.max.x);
  m_minZ = std::min(m_minZ, b.min.z);
  m_maxZ = std::max(m_maxZ, b.max.z);
}

void BroadphaseGrid::beginQuery() {
  if (++m_stamp == 0) {
    // Wrapped after 2^32 queries: start the stamps afresh.
    std::fill(m_itemStamp.begin(), m_itemStamp.end(), 0);
    std::fill(m_bucketStamp.begin(), m_bucketStamp.end(), 0);
    m_stamp = 1;
  }
}

bool BroadphaseGrid::clipToPopulated(Vector3 origin, Vector3 direction, float radius, float& t0,
                                     float& t1) const {
  const float lo[2] = {m_minX - radius, m_minZ - radius};
  const float hi[2] = {m_maxX + radius, m_maxZ + radius};
  const float o[2] = {origin.x, origin.z};
  const float d[2] = {direction.x, direction.z};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0) {
      if (o[k] < lo[k] || o[k] > hi[k]) return false;
      continue;
    }
    float a = (lo[k] - o[k]) / d[k];
    float b = (hi[k] - o[k]) / d[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}
