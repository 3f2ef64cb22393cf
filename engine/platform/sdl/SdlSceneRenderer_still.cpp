// Frames drawn over the still layer: the board's picture copied, the moving items painted on
// it, and where a moving item lies under a still one, everything there painted again in order.
#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/SdlSceneRenderer.h"

namespace {
// Side (pixels) of the tiles the rectangles painted again are made of: larger tiles paint more
// pixels again, smaller ones make more rectangles (each costs its own geometry calls).
constexpr int kTile = 16;
// NOTE: a rectangle painted again costs about as much as painting every item it touches whole
// (the software rasteriser's work hardly shrinks with the clip): past these few the frame is
// cheaper painted item by item.
constexpr int kMostRepaints = 4;
constexpr int kMostRepaintedShare = 16;  // of the screen, 1 in
// Painted on the CPU, a rectangle costs about its own pixels and the main thread's walk over
// the items it touches: many small ones pay, an eighth of the screen no longer does.
constexpr int kMostCpuRepaints = 64;
constexpr int kMostCpuRepaintedShare = 8;
}  // namespace

bool SdlSceneRenderer::flushOverStill() {
  m_still.begin(m_width, m_height, m_background);
  for (const Item& item : m_items)
    if (item.still)
      m_still.add(item.texture, m_vertices.data(), &m_indices[static_cast<size_t>(item.firstIndex)],
                  item.indexCount);
  const StillLayer::State state = m_still.settle();
  if (state == StillLayer::State::Moving) return false;
  findRepaints();
  long repainted = 0;
  for (const SDL_Rect& rect : m_repaints) repainted += static_cast<long>(rect.w) * rect.h;
  const int most = m_cpuFrame ? kMostCpuRepaints : kMostRepaints;
  const int share = m_cpuFrame ? kMostCpuRepaintedShare : kMostRepaintedShare;
  if (static_cast<int>(m_repaints.size()) > most ||
      repainted * share > static_cast<long>(m_width) * m_height)
    return false;
  // The window was cleared: painted alone there the still items are the picture to keep.
  if (state == StillLayer::State::Stale)
    paintStill();
  else
    m_still.show();
  // Moving items outside every rectangle painted again lie over every still item they touch.
  m_pending.clear();
  for (size_t i = 0; i < m_items.size(); ++i)
    if (!m_items[i].still && !repaintedWhole(m_bounds[i])) m_pending.push_back(static_cast<int>(i));
  drawPending();
  for (const SDL_Rect& rect : m_repaints) repaint(rect);
  m_lastRepaints = static_cast<int>(m_repaints.size());
  return true;
}

void SdlSceneRenderer::paintStill() {
  m_pending.clear();
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].still) m_pending.push_back(static_cast<int>(i));
  drawPending();
  m_still.keep();
}

SdlSceneRenderer::TileSpan SdlSceneRenderer::tilesOf(const Bounds& b) const {
  // A pixel belongs to a triangle when its centre lies in it, so within these whole pixels of
  // the triangle's bounds.
  const auto tile = [](float pixel) { return static_cast<int>(std::floor(pixel)) / kTile; };
  return {std::max(0, tile(b.x0)), std::max(0, tile(b.y0)), std::min(m_columns - 1, tile(b.x1)),
          std::min(m_rows - 1, tile(b.y1))};
}

namespace {
// True unless one side of the triangle (or of its bounds) has the whole box strictly outside:
// touching counts as overlapping.
bool touches(const SDL_FPoint t[3], float x0, float y0, float x1, float y1) {
  if (std::max({t[0].x, t[1].x, t[2].x}) < x0 || std::min({t[0].x, t[1].x, t[2].x}) > x1 ||
      std::max({t[0].y, t[1].y, t[2].y}) < y0 || std::min({t[0].y, t[1].y, t[2].y}) > y1)
    return false;
  for (int e = 0; e < 3; ++e) {
    const SDL_FPoint &a = t[e], &b = t[(e + 1) % 3], &c = t[(e + 2) % 3];
    const auto side = [&](float x, float y) {
      return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    };
    const float inner = side(c.x, c.y);
    if (inner == 0) continue;
    const auto outside = [&](float x, float y) { return side(x, y) * inner < 0; };
    if (outside(x0, y0) && outside(x1, y0) && outside(x0, y1) && outside(x1, y1)) return false;
  }
  return true;
}
}  // namespace

void SdlSceneRenderer::findRepaints() {
  m_repaints.clear();
  m_columns = (m_width + kTile - 1) / kTile;
  m_rows = (m_height + kTile - 1) / kTile;
  const size_t tiles = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);
  const auto visible = [&](const Bounds& b) {
    return b.x1 >= 0 && b.y1 >= 0 && b.x0 <= static_cast<float>(m_width) &&
           b.y0 <= static_cast<float>(m_height);
  };
  // The still items touching each tile, in paint order (one list after another: m_tileStart
  // holds where each tile's list starts), and the tiles to paint again.
  m_tileStart.assign(tiles + 1, 0);
  const auto forTiles = [&](const Bounds& b, auto&& f) {
    const TileSpan span = tilesOf(b);
    for (int y = span.y0; y <= span.y1; ++y)
      for (int x = span.x0; x <= span.x1; ++x) f(static_cast<size_t>(y * m_columns + x));
  };
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].still && visible(m_bounds[i]))
      forTiles(m_bounds[i], [&](size_t t) { ++m_tileStart[t + 1]; });
  for (size_t t = 0; t < tiles; ++t) m_tileStart[t + 1] += m_tileStart[t];
  m_tileStill.resize(static_cast<size_t>(m_tileStart[tiles]));
  m_tileFill.assign(m_tileStart.begin(), m_tileStart.end() - 1);
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_items[i].still && visible(m_bounds[i]))
      forTiles(m_bounds[i], [&](size_t t) {
        m_tileStill[static_cast<size_t>(m_tileFill[t]++)] = static_cast<int>(i);
      });
  m_tiles.assign(tiles, 0);
  // A tile is painted again where a moving item's triangle and a still item painted after it
  // may share a pixel.
  bool any = false;
  for (size_t i = 0; i < m_items.size(); ++i) {
    const Item& item = m_items[i];
    if (item.still) continue;
    for (int k = 0; k + 2 < item.indexCount; k += 3) {
      SDL_FPoint tri[3];
      for (int c = 0; c < 3; ++c)
        tri[c] =
            m_vertices[static_cast<size_t>(m_indices[static_cast<size_t>(item.firstIndex + k + c)])]
                .position;
      const Bounds b{
          std::min({tri[0].x, tri[1].x, tri[2].x}), std::min({tri[0].y, tri[1].y, tri[2].y}),
          std::max({tri[0].x, tri[1].x, tri[2].x}), std::max({tri[0].y, tri[1].y, tri[2].y})};
      if (!visible(b)) continue;
      forTiles(b, [&](size_t t) {
        const int end = m_tileStart[t + 1];
        if (m_tiles[t] || end == m_tileStart[t] ||
            m_tileStill[static_cast<size_t>(end - 1)] <= static_cast<int>(i))
          return;
        const float tx0 = static_cast<float>(static_cast<int>(t) % m_columns * kTile),
                    ty0 = static_cast<float>(static_cast<int>(t) / m_columns * kTile);
        for (int s = end - 1; s >= m_tileStart[t]; --s) {
          const int still = m_tileStill[static_cast<size_t>(s)];
          if (still <= static_cast<int>(i)) break;
          const Bounds& o = m_bounds[static_cast<size_t>(still)];
          if (touches(tri, std::max(tx0, o.x0), std::max(ty0, o.y0), std::min(tx0 + kTile, o.x1),
                      std::min(ty0 + kTile, o.y1))) {
            m_tiles[t] = 1;
            any = true;
            return;
          }
        }
      });
    }
  }
  if (!any) return;
  // Runs of marked tiles per row, a run joining the rectangle of the same run just above.
  for (int y = 0; y < m_rows; ++y)
    for (int x = 0; x < m_columns;) {
      if (!m_tiles[static_cast<size_t>(y * m_columns + x)]) {
        ++x;
        continue;
      }
      int end = x;
      while (end < m_columns && m_tiles[static_cast<size_t>(y * m_columns + end)]) ++end;
      const SDL_Rect run{x * kTile, y * kTile, std::min(end * kTile, m_width) - x * kTile,
                         std::min((y + 1) * kTile, m_height) - y * kTile};
      auto above = std::find_if(m_repaints.begin(), m_repaints.end(), [&](const SDL_Rect& r) {
        return r.x == run.x && r.w == run.w && r.y + r.h == run.y;
      });
      if (above != m_repaints.end())
        above->h += run.h;
      else
        m_repaints.push_back(run);
      x = end;
    }
}

bool SdlSceneRenderer::repaintedWhole(const Bounds& b) const {
  if (m_repaints.empty()) return false;
  const TileSpan span = tilesOf(b);
  for (int y = span.y0; y <= span.y1; ++y)
    for (int x = span.x0; x <= span.x1; ++x)
      if (!m_tiles[static_cast<size_t>(y * m_columns + x)]) return false;
  return true;
}

void SdlSceneRenderer::repaint(const SDL_Rect& rect) {
  clipTo(&rect);
  const Bounds area{static_cast<float>(rect.x), static_cast<float>(rect.y),
                    static_cast<float>(rect.x + rect.w), static_cast<float>(rect.y + rect.h)};
  m_pending.clear();
  for (size_t i = 0; i < m_items.size(); ++i)
    if (m_bounds[i].overlaps(area)) m_pending.push_back(static_cast<int>(i));
  drawPending();
  clipTo(nullptr);
}
