#pragma once
// A frame painted on the CPU: filled rectangles and SDL_RenderGeometry-style triangles
// (straight-alpha colours, linear-filtered textures clamped at their edges, blended or added),
// recorded in order and painted at the end of the frame by a few threads, each taking bands of
// rows in turn.
#include <SDL.h>

#include <atomic>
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
  /// `threads`: how many painting threads to start, at least 1 (wait() paints beside them).
  explicit CpuRaster(int threads);
  ~CpuRaster();
  CpuRaster(const CpuRaster&) = delete;
  CpuRaster& operator=(const CpuRaster&) = delete;

  /// Starts a frame of `width` × `height` pixels; the commands of the last one are dropped
  /// (a frame still painting keeps its own).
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
  /// Starts painting like paint(), each thread then copying the rows it painted into `out`
  /// (rows `pitch` bytes apart, at least width() × height() pixels) as SDL's ARGB8888, the order
  /// of an X11 window's surface, and returns at once; its images and `out` must stay as they are
  /// until wait() returns. The next frame may be recorded meanwhile. `areas`: the rectangles to
  /// paint and copy, one after another, the rest of the frame and of `out` keeping the last
  /// frame's (only for a frame of the same size as the last one painted, and that keeps no
  /// picture: no save()); none: the whole frame.
  void startPaintInto(void* out, int pitch, const std::vector<SDL_Rect>& areas);
  /// Returns once the paint started last is done (at once when none is under way).
  void wait();
  /// True while a paint started is not done.
  bool painting();
  /// True when the frame so far keeps a picture (has a save()).
  bool keepsPicture() const;
  /// Pixels of the painted frame (SDL's ABGR8888), rows of width().
  const std::uint32_t* pixels() const { return m_pixels.data(); }
  /// Size of the frame last begun.
  int width() const { return m_frames[m_queued].width; }
  int height() const { return m_frames[m_queued].height; }
  /// Painting threads started.
  int threads() const { return static_cast<int>(m_workers.size()); }

 private:
  struct Command {
    enum class Kind { Fill, Clip, Triangles, Save, Restore } kind;
    SDL_Rect rect{0, 0, 0, 0};
    std::uint32_t color = 0;
    const CpuImage* image = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  };
  // One step of a band's painting: a command, and for triangles the first corner of one.
  struct BandEntry {
    int command, corner;
  };
  /// Appends a command every band paints (all but triangles).
  void addToEveryBand(const Command& c);
  /// Paints bands of rows not taken yet (each within m_areas), copying each to m_out if set,
  /// until none is left.
  void paintBands();
  struct Frame;
  void paintCommands(const SDL_Rect& area, const Frame& f, const std::vector<BandEntry>& entries);
  void copyOut(const SDL_Rect& area) const;
  void workerLoop();

  // A frame's commands: one is recorded while the other may be painting.
  struct Frame {
    int width = 0, height = 0;
    std::vector<Command> commands;
    std::vector<SDL_Vertex> corners;
    // What each band of rows paints, in order.
    std::vector<std::vector<BandEntry>> bands;
  };
  Frame m_frames[2];
  int m_queued = 0, m_painted = 1;
  // Size of the pixels: the frame painted last.
  int m_width = 0, m_height = 0;
  std::vector<std::uint32_t> m_pixels, m_saved;
  void* m_out = nullptr;
  int m_outPitch = 0;
  // Rectangles this paint changes, one after another.
  std::vector<SDL_Rect> m_areas;
  std::vector<std::thread> m_workers;
  std::mutex m_mutex;
  std::condition_variable m_wake, m_done;
  unsigned m_generation = 0;
  std::atomic<int> m_nextBand{0};
  // A paint was started and not waited for: wait() paints the bands nobody took yet.
  bool m_underWay = false;
  int m_busy = 0;
  bool m_quit = false;
};
