/*
 * Records a frame's commands into one list per band of rows, then lets the workers and the waiting
 * caller paint those bands. begin() opens one of two frames, the drawing calls append to it, and
 * startPaintInto() makes it the painted one, so that the next begin() records into the other.
 * Bands are claimed through an atomic counter and cover separate rows, so pixels are written
 * without a lock. The mutex guards only the generation, busy count and quit flag that start and
 * end a paint.
 */
#include "engine/platform/sdl/CpuRaster.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

#include "engine/platform/sdl/CpuTriangle.h"

namespace {
// Rows of one band, which a thread paints whole for every command before it takes the next
// band nobody took: thin enough that the threads share the busy parts of a frame whatever else
// the cores run, thick enough that most small triangles lie in one band.
constexpr int kBand = 32;

std::uint32_t opaqueAbgr(SDL_Color c) {
  return 0xFF000000u | static_cast<std::uint32_t>(c.b) << 16 |
         static_cast<std::uint32_t>(c.g) << 8 | c.r;
}
}  // namespace

CpuRaster::CpuRaster(int threads) {
  for (int part = 0; part < std::max(1, threads); ++part)
    m_workers.emplace_back([this] { workerLoop(); });
}

CpuRaster::~CpuRaster() {
  // Workers may still be reading the frame, its images and the output, so a paint under way is
  // finished before they are told to quit.
  wait();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_quit = true;
  }
  m_wake.notify_all();
  for (std::thread& worker : m_workers) worker.join();
}

void CpuRaster::begin(int width, int height) {
  // Recorded beside the frame being painted, if any.
  m_queued = 1 - m_painted;
  Frame& f = m_frames[m_queued];
  f.width = std::max(0, width);
  f.height = std::max(0, height);
  f.commands.clear();
  f.corners.clear();
  // Rounded up so that a partial last band counts: 100 rows give (100 + 31) / 32 = 4 bands, the
  // last with 4 rows.
  f.bands.resize(static_cast<size_t>((f.height + kBand - 1) / kBand));
  for (std::vector<BandEntry>& band : f.bands) band.clear();
}

void CpuRaster::addToEveryBand(const Command& c) {
  Frame& f = m_frames[m_queued];
  const int index = static_cast<int>(f.commands.size());
  f.commands.push_back(c);
  // Every band gets the entry, so fills and clips keep their place among that band's triangles; -1
  // stands for no corner.
  for (std::vector<BandEntry>& band : f.bands) band.push_back({index, -1});
}

void CpuRaster::fill(const SDL_Rect& rect, SDL_Color color) {
  Command c{Command::Kind::Fill};
  c.rect = rect;
  c.color = opaqueAbgr(color);
  addToEveryBand(c);
}

void CpuRaster::clip(const SDL_Rect* rect) {
  Command c{Command::Kind::Clip};
  c.rect = rect ? *rect : SDL_Rect{0, 0, width(), height()};
  addToEveryBand(c);
}

void CpuRaster::triangles(const CpuImage* image, SDL_BlendMode blend, const SDL_Vertex* corners,
                          int count) {
  // Drops an incomplete last triangle: 8 corners become 6.
  count -= count % 3;
  if (count <= 0) return;
  Frame& f = m_frames[m_queued];
  Command c{Command::Kind::Triangles};
  c.image = image && !image->empty() ? image : nullptr;
  c.blend = blend;
  const int index = static_cast<int>(f.commands.size());
  const int first = static_cast<int>(f.corners.size());
  f.corners.insert(f.corners.end(), corners, corners + count);
  f.commands.push_back(c);
  // Each triangle goes to the bands its rows may lie in.
  const int last = static_cast<int>(f.bands.size()) - 1;
  // Clamped before the cast so that far-off coordinates still give a valid band: with 4 bands y is
  // held to 0..127, and y = 500 lands in band 3.
  const auto bandOf = [last](float y) {
    return static_cast<int>(std::clamp(y, 0.0f, static_cast<float>(last + 1) * kBand - 1)) / kBand;
  };
  for (int k = 0; k < count; k += 3) {
    const float y0 = std::min(
                    {corners[k].position.y, corners[k + 1].position.y, corners[k + 2].position.y}),
                y1 = std::max(
                    {corners[k].position.y, corners[k + 1].position.y, corners[k + 2].position.y});
    // The negated comparison also drops a triangle whose bounds come out as NaN.
    if (!(y0 <= y1) || y1 < 0 || y0 > static_cast<float>(f.height)) continue;
    // A triangle from y = 30 to 70 is listed in bands 0, 1 and 2, and each of them paints only its
    // own rows of it.
    for (int band = bandOf(y0); band <= bandOf(y1); ++band)
      f.bands[static_cast<size_t>(band)].push_back({index, first + k});
  }
}

void CpuRaster::save() {
  addToEveryBand(Command{Command::Kind::Save});
}

void CpuRaster::restore() {
  addToEveryBand(Command{Command::Kind::Restore});
}

bool CpuRaster::keepsPicture() const {
  const std::vector<Command>& commands = m_frames[m_queued].commands;
  return std::any_of(commands.begin(), commands.end(),
                     [](const Command& c) { return c.kind == Command::Kind::Save; });
}

void CpuRaster::paint() {
  startPaintInto(nullptr, 0, {});
  wait();
}

void CpuRaster::startPaintInto(void* out, int pitch, const std::vector<SDL_Rect>& areas) {
  // Workers read the fields set below without the lock, so the previous paint has to be over
  // before they change.
  wait();
  const bool keeps = keepsPicture();
  m_painted = m_queued;
  m_width = m_frames[m_painted].width;
  m_height = m_frames[m_painted].height;
  const size_t size = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
  // Reset only when the pixel count changes; otherwise the last frame's pixels stay, which
  // painting just some areas relies on.
  if (m_pixels.size() != size) m_pixels.assign(size, 0xFF000000u);
  m_out = out;
  m_outPitch = pitch;
  m_areas = areas;
  if (areas.empty()) m_areas.push_back({0, 0, m_width, m_height});
  m_nextBand = 0;
  m_underWay = true;
  if (m_saved.size() != m_pixels.size() && keeps) m_saved.assign(m_pixels.size(), 0xFF000000u);
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // A new generation releases each worker exactly once. All of them are counted as busy, because
    // each checks in even when it finds no band left to take.
    ++m_generation;
    m_busy = static_cast<int>(m_workers.size());
  }
  m_wake.notify_all();
}

void CpuRaster::wait() {
  if (!m_underWay) return;
  // Bands nobody took yet are painted here rather than waited for.
  paintBands();
  std::unique_lock<std::mutex> lock(m_mutex);
  // Running out of bands does not mean the paint is done: a worker may still be busy with the last
  // one it took.
  m_done.wait(lock, [this] { return m_busy == 0; });
  m_underWay = false;
}

// Stays true until the last worker has checked in, even if all bands are already painted.
bool CpuRaster::painting() {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_busy != 0;
}

void CpuRaster::workerLoop() {
  unsigned seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_wake.wait(lock, [&] { return m_quit || m_generation != seen; });
      if (m_quit) return;
      seen = m_generation;
    }
    paintBands();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (--m_busy == 0) m_done.notify_all();
  }
}

void CpuRaster::copyOut(const SDL_Rect& area) const {
  const __m128i redBlue = _mm_set1_epi32(0x00FF00FF);
  const int x0 = std::max(0, area.x), x1 = std::min(m_width, area.x + area.w);
  const int y1 = std::min(m_height, area.y + area.h);
  for (int y = std::max(0, area.y); y < y1; ++y) {
    const std::uint32_t* from = &m_pixels[static_cast<size_t>(y) * m_width];
    auto* to = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(m_out) +
                                                static_cast<ptrdiff_t>(y) * m_outPitch);
    // 0xAABBGGRR to 0xAARRGGBB: red and blue trade places.
    int x = x0;
    for (; x + 4 <= x1; x += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
      const __m128i rb = _mm_and_si128(p, redBlue);
      // Within each 32-bit lane the two shifts push out the byte not wanted, so OR-ing them swaps
      // red and blue while green and alpha pass through.
      const __m128i swapped =
          _mm_or_si128(_mm_andnot_si128(redBlue, p),
                       _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), swapped);
    }
    for (; x < x1; ++x) {
      const std::uint32_t p = from[x];
      // The same swap for the up to three pixels left over: 0xFF112233 becomes 0xFF332211.
      to[x] = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
    }
  }
}

void CpuRaster::paintBands() {
  const Frame& f = m_frames[m_painted];
  const int bands = static_cast<int>(f.bands.size());
  // Each increment hands a band number to one thread only; a number past the end stops the loop.
  for (int band = m_nextBand++; band < bands; band = m_nextBand++) {
    const int y0 = band * kBand, y1 = std::min(m_height, y0 + kBand);
    for (const SDL_Rect& area : m_areas) {
      // An area covering rows 10..49 is cut to rows 32..49 in band 1, so a thread never writes
      // outside the band it took.
      const int top = std::max(area.y, y0), bottom = std::min(area.y + area.h, y1);
      if (bottom <= top) continue;
      const SDL_Rect part{area.x, top, area.w, bottom - top};
      paintCommands(part, f, f.bands[static_cast<size_t>(band)]);
      if (m_out) copyOut(part);
    }
  }
}

void CpuRaster::paintCommands(const SDL_Rect& area, const Frame& f,
                              const std::vector<BandEntry>& entries) {
  const CpuClip within{std::max(0, area.x), std::max(0, area.y), std::min(m_width, area.x + area.w),
                       std::min(m_height, area.y + area.h)};
  // Each area replays the band's list from the start, so a clip left over from another area or
  // band must not carry over.
  CpuClip clip = within;
  CpuTarget target{m_pixels.data(), m_width};
  const auto eachRow = [&](int y0, int y1, auto&& f) {
    for (int y = std::max(0, y0); y < std::min(m_height, y1); ++y) f(y);
  };
  for (const BandEntry& entry : entries) {
    const Command& c = f.commands[static_cast<size_t>(entry.command)];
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
        // Intersected with the area rather than the current clip, so a new clip replaces the last
        // one instead of narrowing it.
        clip = {std::max(within.x0, c.rect.x), std::max(within.y0, c.rect.y),
                std::min(within.x1, c.rect.x + c.rect.w), std::min(within.y1, c.rect.y + c.rect.h)};
        break;
      case Command::Kind::Triangles:
        paintTriangle(target, clip, &f.corners[static_cast<size_t>(entry.corner)], c.image,
                      c.blend);
        break;
      case Command::Kind::Save:
      case Command::Kind::Restore: {
        const bool save = c.kind == Command::Kind::Save;
        // A negative width would turn into a huge size in the memcpy below.
        if (within.x1 <= within.x0) break;
        // Copies the area's full width whatever the clip, but only this band's rows, so no other
        // thread's pixels are touched.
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
