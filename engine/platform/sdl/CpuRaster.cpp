#include "engine/platform/sdl/CpuRaster.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/sdl/CpuTriangle.h"

namespace {
// Rows of one thread's stripes: thin enough that every thread gets a share of the board,
// thick enough that most small triangles are one thread's alone.
constexpr int kStripe = 32;

std::uint32_t opaqueAbgr(SDL_Color c) {
  return 0xFF000000u | static_cast<std::uint32_t>(c.b) << 16 |
         static_cast<std::uint32_t>(c.g) << 8 | c.r;
}
}  // namespace

CpuRaster::CpuRaster(int threads) {
  for (int part = 1; part < std::max(1, threads); ++part)
    m_workers.emplace_back([this, part] { workerLoop(part); });
}

CpuRaster::~CpuRaster() {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_quit = true;
  }
  m_wake.notify_all();
  for (std::thread& worker : m_workers) worker.join();
}

void CpuRaster::begin(int width, int height) {
  m_width = std::max(0, width);
  m_height = std::max(0, height);
  const size_t size = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
  if (m_pixels.size() != size) m_pixels.assign(size, 0xFF000000u);
  m_commands.clear();
  m_corners.clear();
  m_within = {0, 0, m_width, m_height};
}

void CpuRaster::fill(const SDL_Rect& rect, SDL_Color color) {
  Command c{Command::Kind::Fill};
  c.rect = rect;
  c.color = opaqueAbgr(color);
  m_commands.push_back(c);
}

void CpuRaster::clip(const SDL_Rect* rect) {
  Command c{Command::Kind::Clip};
  c.rect = rect ? *rect : SDL_Rect{0, 0, m_width, m_height};
  m_commands.push_back(c);
}

void CpuRaster::triangles(const CpuImage* image, SDL_BlendMode blend, const SDL_Vertex* corners,
                          int count) {
  count -= count % 3;
  if (count <= 0) return;
  Command c{Command::Kind::Triangles};
  c.image = image && !image->empty() ? image : nullptr;
  c.blend = blend;
  c.first = static_cast<int>(m_corners.size());
  c.count = count;
  c.y0 = corners[0].position.y;
  c.y1 = c.y0;
  for (int k = 0; k < count; ++k) {
    c.y0 = std::min(c.y0, corners[k].position.y);
    c.y1 = std::max(c.y1, corners[k].position.y);
  }
  m_corners.insert(m_corners.end(), corners, corners + count);
  m_commands.push_back(c);
}

void CpuRaster::save() {
  m_commands.push_back(Command{Command::Kind::Save});
}

void CpuRaster::restore() {
  m_commands.push_back(Command{Command::Kind::Restore});
}

void CpuRaster::paintInto(void* out, int pitch) {
  m_out = out;
  m_outPitch = pitch;
  paint();
  m_out = nullptr;
}

void CpuRaster::paintInto(void* out, int pitch, const SDL_Rect& within) {
  m_within = within;
  paintInto(out, pitch);
  m_within = {0, 0, m_width, m_height};
}

bool CpuRaster::keepsPicture() const {
  return std::any_of(m_commands.begin(), m_commands.end(),
                     [](const Command& c) { return c.kind == Command::Kind::Save; });
}

void CpuRaster::paint() {
  if (m_commands.empty() && !m_out) return;
  if (m_saved.size() != m_pixels.size() &&
      std::any_of(m_commands.begin(), m_commands.end(),
                  [](const Command& c) { return c.kind == Command::Kind::Save; }))
    m_saved.assign(m_pixels.size(), 0xFF000000u);
  if (m_workers.empty()) {
    paintPart(0);
    return;
  }
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_generation;
    m_busy = static_cast<int>(m_workers.size());
  }
  m_wake.notify_all();
  paintPart(0);
  std::unique_lock<std::mutex> lock(m_mutex);
  m_done.wait(lock, [this] { return m_busy == 0; });
}

void CpuRaster::workerLoop(int part) {
  unsigned seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [&] { return m_quit || m_generation != seen; });
      if (m_quit) return;
      seen = m_generation;
    }
    paintPart(part);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (--m_busy == 0) m_done.notify_one();
  }
}

void CpuRaster::copyOut(int part) const {
  const CpuRows rows{part, threads(), kStripe};
  const __m128i redBlue = _mm_set1_epi32(0x00FF00FF);
  const int x0 = std::max(0, m_within.x), x1 = std::min(m_width, m_within.x + m_within.w);
  const int y1 = std::min(m_height, m_within.y + m_within.h);
  for (int y = rows.firstFrom(std::max(0, m_within.y)); y < y1; y = rows.next(y)) {
    const std::uint32_t* from = &m_pixels[static_cast<size_t>(y) * m_width];
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(m_out) +
                                                static_cast<ptrdiff_t>(y) * m_outPitch);
    // 0xAABBGGRR to 0xAARRGGBB: red and blue trade places.
    int x = x0;
    for (; x + 4 <= x1; x += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
      const __m128i rb = _mm_and_si128(p, redBlue);
      const __m128i swapped =
          _mm_or_si128(_mm_andnot_si128(redBlue, p),
                       _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), swapped);
    }
    for (; x < x1; ++x) {
      const std::uint32_t p = from[x];
      to[x] = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
    }
  }
}

void CpuRaster::paintPart(int part) {
  paintCommands(part);
  if (m_out) copyOut(part);
}

void CpuRaster::paintCommands(int part) {
  const CpuRows rows{part, threads(), kStripe};
  const CpuClip within{std::max(0, m_within.x), std::max(0, m_within.y),
                       std::min(m_width, m_within.x + m_within.w),
                       std::min(m_height, m_within.y + m_within.h)};
  CpuClip clip = within;
  CpuTarget target{m_pixels.data(), m_width};
  const auto eachRow = [&](int y0, int y1, auto&& f) {
    for (int y = rows.firstFrom(std::max(0, y0)); y < std::min(m_height, y1); y = rows.next(y))
      f(y);
  };
  for (const Command& c : m_commands) {
    switch (c.kind) {
      case Command::Kind::Fill: {
        const int x0 = std::max({c.rect.x, clip.x0}), x1 = std::min({c.rect.x + c.rect.w, clip.x1});
        if (x1 <= x0) break;
        eachRow(std::max(c.rect.y, clip.y0), std::min(c.rect.y + c.rect.h, clip.y1), [&](int y) {
          std::fill_n(&m_pixels[static_cast<size_t>(y) * m_width + x0], x1 - x0, c.color);
        });
        break;
      }
      case Command::Kind::Clip:
        clip = {std::max(within.x0, c.rect.x), std::max(within.y0, c.rect.y),
                std::min(within.x1, c.rect.x + c.rect.w), std::min(within.y1, c.rect.y + c.rect.h)};
        break;
      case Command::Kind::Triangles:
        if (c.y1 < static_cast<float>(clip.y0) || c.y0 > static_cast<float>(clip.y1)) break;
        for (int k = 0; k < c.count; k += 3)
          paintTriangle(target, clip, rows, &m_corners[static_cast<size_t>(c.first + k)], c.image,
                        c.blend);
        break;
      case Command::Kind::Save:
      case Command::Kind::Restore: {
        const bool save = c.kind == Command::Kind::Save;
        if (within.x1 <= within.x0) break;
        eachRow(within.y0, within.y1, [&](int y) {
          const size_t at = static_cast<size_t>(y) * m_width + static_cast<size_t>(within.x0);
          std::uint32_t* from = save ? &m_pixels[at] : &m_saved[at];
          std::memcpy(save ? &m_saved[at] : &m_pixels[at], from,
                      static_cast<size_t>(within.x1 - within.x0) * sizeof(std::uint32_t));
        });
        break;
      }
    }
  }
}
