#pragma once
// The scene's still items (the board: floor, walls, bricks, their halos and numbers) painted
// once into a picture of the window's size, reused for as long as they stand still.
#include <SDL.h>

#include <vector>

class CpuRaster;

/// Each frame the scene describes its still items in paint order; the layer compares them with
/// the last frame's and says whether its picture shows them. It owns the picture and never
/// draws items itself. NOTE: the picture is read back from the window rather than painted into
/// a render target: a target is painted upside down, and edges lying exactly on pixel centres
/// then fall on their other side.
class StillLayer {
 public:
  explicit StillLayer(SDL_Renderer* renderer) : m_renderer(renderer) {}
  ~StillLayer();
  StillLayer(const StillLayer&) = delete;
  StillLayer& operator=(const StillLayer&) = delete;

  /// Keeps the picture in `raster`'s frames instead (its kept picture), for a target painted
  /// there; null: in a texture read back from the SDL target.
  void paintsOn(CpuRaster* raster) {
    m_cpu = raster;
    m_ready = false;
  }
  /// Starts this frame's description: the target's size and the colour under everything.
  void begin(int width, int height, SDL_Color background);
  /// Appends one still item: its texture and its triangles' corners in order.
  void add(SDL_Texture* texture, const SDL_Vertex* corners, const int* indices, int count);

  enum class State {
    /// The items changed since the last frame: draw them as usual this frame.
    Moving,
    /// They stood still for a frame but the picture does not show them: paint them (alone)
    /// into the target, then keep().
    Stale,
    /// The picture shows them: copy it with show().
    Ready,
  };
  /// Compares the description with the last frame's and keeps it for the next.
  State settle();
  /// Copies the current target, which shows the described items alone, into the picture. When
  /// it cannot (logged), the layer reports Moving from then on.
  void keep();
  /// Copies the picture over the whole current target, replacing what is there.
  void show();

 private:
  struct Frame {
    int width = 0, height = 0;
    SDL_Color background{0, 0, 0, 0};
    std::vector<SDL_Vertex> corners;
    // Per item: its texture and how many corners it has.
    std::vector<std::pair<SDL_Texture*, int>> items;
    bool operator==(const Frame& o) const;
  };

  SDL_Renderer* m_renderer;
  CpuRaster* m_cpu = nullptr;
  SDL_Texture* m_picture = nullptr;
  std::vector<unsigned char> m_pixels;
  int m_pictureWidth = 0, m_pictureHeight = 0;
  bool m_failed = false;
  bool m_ready = false;
  Frame m_now, m_last;
};
