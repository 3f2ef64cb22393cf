/*
 * Records a frame as bytes and compares it with the last presented one, to tell whether nothing, a
 * few rectangles or the whole screen needs painting. The order is begin(), then add() with
 * drawings bracketed by beginPart() and endPart(), then unchanged() or damage(), and presented()
 * once the frame is shown. Both queries answer false while a part is open or no valid earlier
 * frame exists. presented() swaps the two records, so the next begin() reuses the older one's
 * storage.
 */
#include "engine/platform/FrameChange.h"

#include <algorithm>
#include <cmath>
#include <cstring>

FrameChange::Rect FrameChange::Rect::around(float x0, float y0, float x1, float y1) {
  // Written as a negation so that NaN also gives the empty rectangle. Otherwise 2.3 to 5.1 becomes
  // 1 to 7.
  if (!(x0 <= x1 && y0 <= y1)) return {};
  return {static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
          static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1};
}

void FrameChange::begin(int width, int height) {
  m_now.width = width;
  m_now.height = height;
  m_now.bytes.clear();
  m_now.partBytes.clear();
  m_now.parts.clear();
  m_inPart = false;
}

void FrameChange::add(const void* data, size_t bytes) {
  const auto* begin = static_cast<const unsigned char*>(data);
  std::vector<unsigned char>& to = m_inPart ? m_now.partBytes : m_now.bytes;
  to.insert(to.end(), begin, begin + bytes);
}

void FrameChange::beginPart(Rect bounds) {
  // Closes a part left open, so parts do not nest.
  endPart();
  // A part wholly off screen ends up empty here, and addDisjoint() then ignores it.
  bounds = {std::max(bounds.x0, 0), std::max(bounds.y0, 0), std::min(bounds.x1, m_now.width),
            std::min(bounds.y1, m_now.height)};
  m_now.parts.push_back({m_now.partBytes.size(), 0, bounds});
  m_inPart = true;
}

void FrameChange::endPart() {
  if (!m_inPart) return;
  Part& part = m_now.parts.back();
  part.size = m_now.partBytes.size() - part.offset;
  m_inPart = false;
}

bool FrameChange::samePart(size_t i) const {
  const Part &now = m_now.parts[i], &last = m_last.parts[i];
  // Parts are matched by index, but each record uses its own offset, as an earlier part may have
  // changed length.
  return now.size == last.size && std::memcmp(m_now.partBytes.data() + now.offset,
                                              m_last.partBytes.data() + last.offset, now.size) == 0;
}

bool FrameChange::unchanged() const {
  return m_valid && !m_inPart && m_now.width == m_last.width && m_now.height == m_last.height &&
         m_now.bytes == m_last.bytes && m_now.partBytes == m_last.partBytes &&
         m_now.parts.size() == m_last.parts.size();
}

namespace {
bool overlap(const FrameChange::Rect& a, const FrameChange::Rect& b) {
  // Edges are half-open: 0 to 5 and 5 to 9 only touch.
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

long area(const FrameChange::Rect& r) {
  return static_cast<long>(r.x1 - r.x0) * static_cast<long>(r.y1 - r.y0);
}

FrameChange::Rect join(const FrameChange::Rect& a, const FrameChange::Rect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Adds `r`, merging it with every rectangle it overlaps (and what the merge then overlaps).
// Returns how many pixels the rectangles cover more than before (they never cover fewer).
long addDisjoint(std::vector<FrameChange::Rect>& rects, FrameChange::Rect r) {
  if (r.empty()) return 0;
  long more = 0;
  for (size_t i = 0; i < rects.size();) {
    if (!overlap(rects[i], r)) {
      ++i;
      continue;
    }
    r = join(r, rects[i]);
    // Two 4 × 4 squares shifted by 2 join to 6 × 4, so the second adds 24 - 16 = 8 pixels.
    more -= area(rects[i]);
    rects[i] = rects.back();
    rects.pop_back();
    // The grown `r` may reach rectangles already passed, so the scan starts over.
    i = 0;
  }
  rects.push_back(r);
  return more + area(r);
}
}  // namespace

bool FrameChange::damage(std::vector<Rect>& out, size_t most, float share) const {
  out.clear();
  if (!m_valid || m_inPart || m_now.width != m_last.width || m_now.height != m_last.height ||
      m_now.bytes != m_last.bytes || m_now.parts.size() != m_last.parts.size())
    return false;
  // What the rectangles cover only grows, so the answer is known once they cover too much
  // (a frame full of moving balls, every one a part).
  const double mostPainted =
      share * static_cast<double>(m_now.width) * static_cast<double>(m_now.height);
  long painted = 0;
  for (size_t i = 0; i < m_now.parts.size(); ++i) {
    if (samePart(i)) continue;
    // The old place needs repainting too, or the moved drawing would leave its last picture
    // behind.
    painted += addDisjoint(out, m_last.parts[i].bounds);
    painted += addDisjoint(out, m_now.parts[i].bounds);
    if (static_cast<double>(painted) > mostPainted) return false;
  }
  // Fewer, larger rectangles (each costs a pass over every draw call): the two whose join
  // paints the fewest pixels more.
  while (out.size() > most) {
    size_t a = 0, b = 1;
    long best = -1;
    for (size_t i = 0; i < out.size(); ++i)
      for (size_t j = i + 1; j < out.size(); ++j) {
        // Disjoint rectangles never make this negative, which leaves -1 free to mean no pair yet.
        const long more = area(join(out[i], out[j])) - area(out[i]) - area(out[j]);
        if (best < 0 || more < best) {
          best = more;
          a = i;
          b = j;
        }
      }
    const Rect joined = join(out[a], out[b]);
    painted -= area(out[a]) + area(out[b]);
    // b is the higher index, so erasing it first keeps a valid.
    out.erase(out.begin() + static_cast<long>(b));
    out.erase(out.begin() + static_cast<long>(a));
    // The joined rectangle may overlap a third, which addDisjoint() then absorbs too.
    painted += addDisjoint(out, joined);
    if (static_cast<double>(painted) > mostPainted) return false;
  }
  return static_cast<double>(painted) <= mostPainted;
}

void FrameChange::presented() {
  std::swap(m_now, m_last);
  m_valid = true;
}
