#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>

#include "engine/physics/ShapeQueries.h"

namespace {
template <class T, class Pred>
void swapRemoveFirst(std::vector<T>& items, Pred pred) {
  for (size_t i = 0; i < items.size(); ++i)
    if (pred(items[i])) {
      items[i] = items.back();
      items.pop_back();
      return;
    }
}
}  // namespace

BroadphaseGrid::BroadphaseGrid() : m_buckets(kDim * kDim), m_bucketStamp(kDim * kDim, 0) {}

BroadphaseGrid::Place BroadphaseGrid::placeFor(const Bounds& b) {
  Place place;
  place.present = true;
  place.bounds = b;
  const bool finite = std::isfinite(b.min.x) && std::isfinite(b.max.x) && std::isfinite(b.min.z) &&
                      std::isfinite(b.max.z);
  const float cellsX = finite ? (b.max.x - b.min.x) / kCellSize + 1 : kInf;
  const float cellsZ = finite ? (b.max.z - b.min.z) / kCellSize + 1 : kInf;
  place.large = cellsX * cellsZ > static_cast<float>(kMaxCellsPerItem) || cellsX > kMaxSpan ||
                cellsZ > kMaxSpan;
  if (!place.large) {
    place.x0 = cellOf(b.min.x);
    place.z0 = cellOf(b.min.z);
    place.x1 = cellOf(b.max.x);
    place.z1 = cellOf(b.max.z);
  }
  return place;
}

void BroadphaseGrid::leaving(const Place& place) {
  if (!place.present || place.large) return;
  --m_gridItems;
  // Only an item on the extent's edge can shrink it.
  const Bounds& b = place.bounds;
  if (b.min.x <= m_minX || b.max.x >= m_maxX || b.min.z <= m_minZ || b.max.z >= m_maxZ)
    m_extentStale = true;
}

void BroadphaseGrid::arriving(const Place& place) {
  if (place.large) return;
  ++m_gridItems;
  m_minX = std::min(m_minX, place.bounds.min.x);
  m_maxX = std::max(m_maxX, place.bounds.max.x);
  m_minZ = std::min(m_minZ, place.bounds.min.z);
  m_maxZ = std::max(m_maxZ, place.bounds.max.z);
}

void BroadphaseGrid::update(int item, const Bounds& bounds, std::uint32_t layerBits) {
  if (item >= static_cast<int>(m_places.size())) {
    m_places.resize(static_cast<size_t>(item) + 1);
    m_itemStamp.resize(m_places.size(), 0);
  }
  const Place next = placeFor(bounds);
  Place& place = m_places[item];
  leaving(place);
  arriving(next);
  const bool sameCells = place.present && place.large == next.large && place.x0 == next.x0 &&
                         place.z0 == next.z0 && place.x1 == next.x1 && place.z1 == next.z1;
  if (sameCells) {
    place.bounds = bounds;
    forEachBucket(place, [&](std::vector<Entry>& bucket) {
      for (Entry& e : bucket)
        if (e.item == item) {
          e.bounds = bounds;
          e.layerBits = layerBits;
        }
    });
    return;
  }
  takeOut(item);
  place = next;
  if (place.large) {
    m_large.push_back(item);
    return;
  }
  forEachBucket(place, [&](std::vector<Entry>& bucket) {
    bucket.push_back({item, layerBits, bounds});
  });
}

void BroadphaseGrid::remove(int item) {
  if (item >= static_cast<int>(m_places.size())) return;
  leaving(m_places[item]);
  takeOut(item);
}

void BroadphaseGrid::takeOut(int item) {
  Place& place = m_places[item];
  if (!place.present) return;
  if (place.large)
    swapRemoveFirst(m_large, [&](int other) { return other == item; });
  else
    forEachBucket(place, [&](std::vector<Entry>& bucket) {
      swapRemoveFirst(bucket, [&](const Entry& e) { return e.item == item; });
    });
  place = Place();
}

void BroadphaseGrid::renumber(int from, int to) {
  if (from >= static_cast<int>(m_places.size()) || !m_places[from].present) return;
  if (to >= static_cast<int>(m_places.size())) {
    m_places.resize(static_cast<size_t>(to) + 1);
    m_itemStamp.resize(m_places.size(), 0);
  }
  Place& place = m_places[from];
  if (place.large)
    std::replace(m_large.begin(), m_large.end(), from, to);
  else
    forEachBucket(place, [&](std::vector<Entry>& bucket) {
      for (Entry& e : bucket)
        if (e.item == from) e.item = to;
    });
  m_places[to] = place;
  m_places[from] = Place();
}

void BroadphaseGrid::finishUpdates() {
  if (!m_extentStale) return;
  m_extentStale = false;
  while (!m_places.empty() && !m_places.back().present) m_places.pop_back();
  m_itemStamp.resize(m_places.size(), 0);
  m_gridItems = 0;
  m_minX = m_minZ = kInf;
  m_maxX = m_maxZ = -kInf;
  for (const Place& place : m_places) {
    if (!place.present || place.large) continue;
    ++m_gridItems;
    m_minX = std::min(m_minX, place.bounds.min.x);
    m_maxX = std::max(m_maxX, place.bounds.max.x);
    m_minZ = std::min(m_minZ, place.bounds.min.z);
    m_maxZ = std::max(m_maxZ, place.bounds.max.z);
  }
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
  return ShapeQueries::clipToArea(origin, direction, lo, hi, t0, t1);
}
