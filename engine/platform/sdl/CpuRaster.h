#pragma once
// A frame painted on the CPU: filled rectangles and SDL_RenderGeometry-style triangles
// (straight-alpha colours, linear-filtered textures clamped at their edges, blended or added),
// recorded in order and painted at the end of the frame by a few threads, each on its own rows.
#include <SDL.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/sdl/CpuImage.h"

/// Paints what a software GL driver would, several times faster: each pixel of a triangle is
/// the one whose centre lies inside it (a shared edge's pixels go to exactly one side), its
/// colour and texture coordinate taken from the triangle's planes at that centre, so a pixel
/// comes out the same whatever clip or order of rows it is painted in.
class CpuRaster {
 public:
  /// `threads`: how many threads paint (this one included), at least 1.
  explicit CpuRaster(int threads);
  ~CpuRaster();
  CpuRaster(const CpuRaster&) = delete;
  CpuRaster& operator=(const CpuRaster&) = delete;

  /// Starts a frame of `width` × `height` pixels; the commands of the last one are dropped.
  void begin(int width, int height);
  /// Replaces the pixels of `rect` (clipped) with `color`, whatever is there.
  void fill(const SDL_Rect& rect, SDL_Color color);
  /// Later commands paint only within `rect`; null: anywhere.
  void clip(const SDL_Rect* rect);
  /// Triangles of `count` corners (3 each), copied. `image`: null for untextured ones; kept
  /// alive by the caller until paint() returns.
  void triangles(const CpuImage* image, SDL_BlendMode blend, const SDL_Vertex* corners, int count);
  /// Copies the frame as it stands here into the kept picture, and back over the frame.
  void save();
  void restore();
  /// Paints every command of the frame; the pixels are then valid until the next begin().
  void paint();
  /// Paints like paint(), each thread then copying its own rows into `out` (rows `pitch` bytes
  /// apart, at least width() × height() pixels) as SDL's ARGB8888, the order of an X11 window's
  /// surface.
  void paintInto(void* out, int pitch);
  /// Like paintInto(), but paints and copies only the pixels within `within`: the rest of the
  /// frame and of `out` keep the last frame's. Only for a frame of the same size as the last
  /// one painted, and that keeps no picture (no save()).
  void paintInto(void* out, int pitch, const SDL_Rect& within);
  /// True when the frame so far keeps a picture (has a save()).
  bool keepsPicture() const;
  /// Pixels of the painted frame (SDL's ABGR8888), rows of width().
  const std::uint32_t* pixels() const { return m_pixels.data(); }
  int width() const { return m_width; }
  int height() const { return m_height; }
  /// Threads that paint (this one included).
  int threads() const { return static_cast<int>(m_workers.size()) + 1; }

 private:
  struct Command {
    enum class Kind { Fill, Clip, Triangles, Save, Restore } kind;
    SDL_Rect rect{0, 0, 0, 0};
    std::uint32_t color = 0;
    const CpuImage* image = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    int first = 0, count = 0;
    float y0 = 0, y1 = 0;
  };
  /// Paints the rows of stripe set `part` (of threads()), then copies them to m_out if set.
  void paintPart(int part);
  void paintCommands(int part);
  void copyOut(int part) const;
  void workerLoop(int part);

  int m_width = 0, m_height = 0;
  std::vector<std::uint32_t> m_pixels, m_saved;
  std::vector<Command> m_commands;
  std::vector<SDL_Vertex> m_corners;
  void* m_out = nullptr;
  int m_outPitch = 0;
  // Pixels this paint() may change: [x0, x1) × [y0, y1).
  SDL_Rect m_within{0, 0, 0, 0};
  std::vector<std::thread> m_workers;
  std::mutex m_mutex;
  std::condition_variable m_wake, m_done;
  unsigned m_generation = 0;
  int m_busy = 0;
  bool m_quit = false;
};
