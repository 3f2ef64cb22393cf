/*
 * Sorts items by their x/z bounds into buckets of grid cells, and puts those covering too many
 * cells in one separate list. A bucket holds copies of its entries, plus a second "quiet" list of
 * those off the crowd layers, patched where possible and otherwise marked stale for rebuildQuiet.
 * Each item's Place records where it was put, so update, remove and renumber can find its copies
 * again. Updates only widen the populated extent; finishUpdates, run after a batch, narrows it
 * again.
 */
#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>

#include "engine/physics/ShapeQueries.h"

namespace {
// Does not keep the order: the last element fills the gap. Nothing happens when no element
// matches.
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

BroadphaseGrid::BroadphaseGrid()
    : m_buckets(kDim * kDim), m_bucketLayers(kDim * kDim, 0), m_bucketStamp(kDim * kDim, 0) {}

BroadphaseGrid::Place BroadphaseGrid::placeFor(const Bounds& b) {
  Place place;
  place.present = true;
  place.bounds = b;
  const bool finite = std::isfinite(b.min.x) && std::isfinite(b.max.x) && std::isfinite(b.min.z) &&
                      std::isfinite(b.max.z);
  // Measured in floats before cell numbers are made, so infinite or NaN bounds count as endless
  // and land in the large list. A box 2.5 cells wide counts as 3.5.
  const float cellsX = finite ? (b.max.x - b.min.x) / kCellSize + 1 : kInf;
  const float cellsZ = finite ? (b.max.z - b.min.z) / kCellSize + 1 : kInf;
  place.large = cellsX * cellsZ > static_cast<float>(kMaxCellsPerItem) || cellsX > kMaxSpan ||
                cellsZ > kMaxSpan;
  if (!place.large) {
    const CellRect r = cellsOf(b.min.x, b.min.z, b.max.x, b.max.z);
    place.x0 = r.x0;
    place.z0 = r.z0;
    place.x1 = r.x1;
    place.z1 = r.z1;
    // Items on few cells remember their position in each bucket (place.at); the others are
    // searched for by entryIndex.
    place.indexed = (place.x1 - place.x0 + 1) * (place.z1 - place.z0 + 1) <= kIndexedCells;
  }
  return place;
}

// Reads the old bounds, so it has to run before the item's Place is overwritten or cleared.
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
  Place next = placeFor(bounds);
  next.layerBits = layerBits;
  Place& place = m_places[item];
  leaving(place);
  // The extent grows at once but shrinks only in finishUpdates, so in between it may be too wide,
  // never too narrow.
  arriving(next);
  // placeFor leaves the cell numbers of a large item at their defaults, so an item that stays
  // large also counts as unmoved.
  const bool sameCells = place.present && place.large == next.large && place.x0 == next.x0 &&
                         place.z0 == next.z0 && place.x1 == next.x1 && place.z1 == next.z1;
  if (sameCells) {
    place.bounds = bounds;
    const bool largeLayersChanged = place.large && place.layerBits != layerBits;
    place.layerBits = layerBits;
    if (largeLayersChanged) refreshLargeLayers();
    forEachBucket(place, [&](int bucket, int cell) {
      Bucket& b = m_buckets[bucket];
      Entry& e = b.all[static_cast<size_t>(entryIndex(item, bucket, cell))];
      // isCrowd still sees the old layers here. An entry that switches between crowd and quiet
      // would need the right position in the quiet list, so that list is left to a rebuild.
      if (isCrowd(e) != ((layerBits & m_crowdBits) != 0)) b.quietStale = true;
      e.bounds = bounds;
      if (e.layerBits != layerBits) {
        e.layerBits = layerBits;
        refreshBucketLayers(bucket);
      }
      if (b.quietStale || isCrowd(e)) return;
      // The quiet list holds its own copy, which would otherwise keep the old bounds.
      if (Entry* quiet = quietEntry(b, item)) *quiet = e;
    });
    return;
  }
  // Finds the entries through the old Place and then clears it, so the new one can be stored only
  // afterwards.
  takeOut(item);
  place = next;
  if (place.large) {
    m_large.push_back(item);
    m_largeLayers |= layerBits;
    return;
  }
  forEachBucket(place, [&](int bucket, int cell) {
    pushEntry(bucket, cell, {item, layerBits, bounds});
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
  if (place.large) {
    swapRemoveFirst(m_large, [&](int other) { return other == item; });
    refreshLargeLayers();
  } else {
    forEachBucket(
        place, [&](int bucket, int cell) { removeEntry(bucket, entryIndex(item, bucket, cell)); });
  }
  place = Place();
}

// Gives -1 when the item is not in the bucket. Callers use the result as an index unchecked, so
// ask only about buckets the item's Place covers.
int BroadphaseGrid::entryIndex(int item, int bucket, int cell) const {
  const Place& place = m_places[item];
  if (place.indexed) return place.at[static_cast<size_t>(cell)];
  const std::vector<Entry>& all = m_buckets[bucket].all;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].item == item) return static_cast<int>(i);
  return -1;
}

void BroadphaseGrid::entryMoved(int item, int bucket, int index) {
  Place& place = m_places[item];
  if (!place.indexed) return;
  forEachBucket(place, [&](int b, int cell) {
    if (b == bucket) place.at[static_cast<size_t>(cell)] = index;
  });
}

void BroadphaseGrid::pushEntry(int bucket, int cell, const Entry& entry) {
  Bucket& b = m_buckets[bucket];
  Place& place = m_places[entry.item];
  // The size before the push is the new entry's position; the item's Place must already be the new
  // one.
  if (place.indexed) place.at[static_cast<size_t>(cell)] = static_cast<int>(b.all.size());
  b.all.push_back(entry);
  m_bucketLayers[bucket] |= entry.layerBits;
  // Last in `all`, so last among the quiet ones too.
  if (!b.quietStale && !isCrowd(entry)) b.quiet.push_back(entry);
}

// Keeps `quiet` in the same order as the quiet entries of `all`. With quiet A, B and crowd X,
// removing X from [X, A, B] gives [B, A] while `quiet` still says [A, B], so it goes stale.
// Removing A from [A, X, B] gives [B, X], and `quiet` becomes [B] by the same swap.
void BroadphaseGrid::removeEntry(int bucket, int index) {
  Bucket& b = m_buckets[bucket];
  const size_t i = static_cast<size_t>(index);
  const Entry removed = b.all[i];
  const bool filled = i + 1 < b.all.size();
  const bool lastIsCrowd = isCrowd(b.all.back());
  if (filled) {
    b.all[i] = b.all.back();
    // The moved entry's item must learn its new position, or its next update would write to the
    // wrong slot.
    entryMoved(b.all[i].item, bucket, index);
  }
  b.all.pop_back();
  refreshBucketLayers(bucket);
  if (b.quietStale) return;
  if (isCrowd(removed)) {
    // A quiet entry moved ahead of others among the quiet ones.
    if (filled && !lastIsCrowd) b.quietStale = true;
    return;
  }
  // The last quiet entry is the last entry when that is quiet: then it fills the gap here too.
  Entry* at = quietEntry(b, removed.item);
  if (!at) {
    b.quietStale = true;
    return;
  }
  const size_t j = static_cast<size_t>(at - b.quiet.data());
  if (lastIsCrowd) {
    // A crowd entry filled the gap in `all`, so the quiet ones kept their order and need a real
    // erase, not a swap.
    b.quiet.erase(b.quiet.begin() + static_cast<std::ptrdiff_t>(j));
  } else {
    b.quiet[j] = b.quiet.back();
    b.quiet.pop_back();
  }
}

// Another entry may share a layer bit, so a bit cannot simply be cleared when one entry leaves;
// the mask is gathered again.
void BroadphaseGrid::refreshBucketLayers(int bucket) {
  std::uint32_t layers = 0;
  for (const Entry& e : m_buckets[bucket].all) layers |= e.layerBits;
  m_bucketLayers[bucket] = layers;
}

void BroadphaseGrid::refreshLargeLayers() {
  m_largeLayers = 0;
  for (int item : m_large) m_largeLayers |= m_places[item].layerBits;
}

BroadphaseGrid::Entry* BroadphaseGrid::quietEntry(Bucket& bucket, int item) {
  for (Entry& e : bucket.quiet)
    if (e.item == item) return &e;
  return nullptr;
}

void BroadphaseGrid::rebuildQuiet(Bucket& bucket) {
  bucket.quiet.clear();
  for (const Entry& e : bucket.all)
    if (!isCrowd(e)) bucket.quiet.push_back(e);
  bucket.quietStale = false;
}

void BroadphaseGrid::setCrowdLayers(std::uint32_t layerBits) {
  if (layerBits == m_crowdBits) return;
  m_crowdBits = layerBits;
  for (Bucket& b : m_buckets) b.quietStale = true;
}

// Moves an item to another number without touching its cells, entry order or the extent. `to` must
// be free and differ from `from`: its Place is overwritten without taking entries out, and `from`
// is cleared last.
void BroadphaseGrid::renumber(int from, int to) {
  if (from >= static_cast<int>(m_places.size()) || !m_places[from].present) return;
  if (to >= static_cast<int>(m_places.size())) {
    m_places.resize(static_cast<size_t>(to) + 1);
    m_itemStamp.resize(m_places.size(), 0);
  }
  // Taken after the resize, which may move the places in memory.
  Place& place = m_places[from];
  if (place.large)
    std::replace(m_large.begin(), m_large.end(), from, to);
  else
    forEachBucket(place, [&](int bucket, int cell) {
      Bucket& b = m_buckets[bucket];
      b.all[static_cast<size_t>(entryIndex(from, bucket, cell))].item = to;
      if (b.quietStale) return;
      if (Entry* quiet = quietEntry(b, from)) quiet->item = to;
    });
  m_places[to] = place;
  m_places[from] = Place();
}

void BroadphaseGrid::finishUpdates() {
  if (!m_extentStale) return;
  m_extentStale = false;
  while (!m_places.empty() && !m_places.back().present) m_places.pop_back();
  // Stamps are indexed by item number too, so both vectors keep the same length.
  m_itemStamp.resize(m_places.size(), 0);
  m_gridItems = 0;
  // Starts inverted, so the first item sets all four sides; with no grid items it stays inverted.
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
    // Slots added later start with stamp 0, so no query may use 0 as its own.
    m_stamp = 1;
  }
}

bool BroadphaseGrid::clipToPopulated(Vector3 origin, Vector3 direction, float radius, float& t0,
                                     float& t1) const {
  // Widened by the radius, since a sphere can touch an item while its centre is outside: x from 0
  // to 10 with radius 0.5 becomes -0.5 to 10.5. Large items are not part of this extent.
  const float lo[2] = {m_minX - radius, m_minZ - radius};
  const float hi[2] = {m_maxX + radius, m_maxZ + radius};
  return ShapeQueries::clipToArea(origin, direction, lo, hi, t0, t1);
}
