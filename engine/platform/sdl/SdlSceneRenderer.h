#pragma once
// Draws the 3D scene through the main camera with SDL_RenderGeometry, far to near.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/sdl/StillLayer.h"
#include "engine/render/Animator.h"

class SdlTextures;
class SdlFonts;
class CpuRaster;
class CpuImage;
class Camera;
class FrameChange;
class GameObject;
class Material;
class MeshRenderer;
class TextMesh;
class LineRenderer;
class TrailRenderer;
class ParticleSystem;

/// Every enabled renderer outside the interface becomes one draw item of screen-space triangles.
/// Items are painted in order of a depth key: solid shapes by their farthest point (so a floor goes
/// first), flat effects (lines, particles) by their nearest (so they lie on top), texts just before
/// the shape they label. Convex shapes draw only the faces turned to the camera.
class SdlSceneRenderer {
 public:
  SdlSceneRenderer(SDL_Renderer* renderer, SdlTextures& textures, SdlFonts& fonts);
  ~SdlSceneRenderer();
  SdlSceneRenderer(const SdlSceneRenderer&) = delete;
  SdlSceneRenderer& operator=(const SdlSceneRenderer&) = delete;

  /// Clears to the camera's background and draws the scene through `camera` (none: only the
  /// clear) into the current `width` × `height` target. `reuseStill`: the board's still items
  /// (floor, bricks, walls, their halos and texts) are painted once into a picture and copied
  /// while they stand still, the same pixels as painting every item; for one target only.
  void draw(const Camera* camera, int width, int height, bool reuseStill = false);
  /// The first half of draw(): lists the frame's items without painting anything.
  void collect(const Camera* camera, int width, int height, bool reuseStill = false);
  /// Appends everything the collected frame's pixels depend on to `change`.
  void describe(FrameChange& change) const;
  /// The second half of draw(): clears the current target and paints the collected items.
  void paint();
  /// Queues the frames that reuse the still picture (the window's) on the CPU raster `raster`,
  /// begun by paint() and painted by its owner; null: through the SDL renderer. `raster` must
  /// outlive this renderer.
  void paintOnCpu(CpuRaster* raster);
  /// True when the window's frames are painted on the CPU.
  bool paintsOnCpu() const { return m_cpu != nullptr; }
  /// Lets draw() reuse the still items' picture when it asks to (on by default).
  void setReusesStill(bool reuses) { m_reusesStill = reuses; }
  /// True when the last frame copied the still items' picture instead of painting them.
  bool lastReusedStill() const { return m_lastReusedStill; }
  /// Screen rectangles the last frame painted again, every item in order, because a moving
  /// item there lies under a still one.
  int lastRepaints() const { return m_lastRepaints; }
  /// Draw items of the last frame (for benchmarks and tests).
  int lastItemCount() const { return m_lastItems; }
  /// SDL_RenderGeometry calls of the last frame: items sharing a texture go in one call when
  /// nothing drawn between them overlaps them on screen.
  int lastDrawCalls() const { return m_lastDrawCalls; }
  /// Screen pixels the last frame's triangles covered, overlaps counted each time they are
  /// painted: the rasteriser's work, whatever the machine's load.
  double lastFilledPixels() const { return m_lastFilledPixels; }

 private:
  struct View {
    Vector3 position;
    glm::quat toCamera;
    Vector3 right;
    float tanHalf = 1, aspect = 1, width = 1, height = 1, nearPlane = 0.3f;
    bool project(Vector3 world, SDL_FPoint& out, float& depth) const;
    float pixelsPerUnit(float depth) const { return height / (2 * tanHalf * depth); }
  };
  struct Item {
    float key;
    int order;
    int firstIndex;
    int indexCount;
    SDL_Texture* texture;
    // Part of the board, which the still layer may keep.
    bool still = false;
  };
  struct Look {
    AnimatorLook look;
    Vector3 pivot{0, 0, 0};
    bool active = false;
    Vector3 apply(Vector3 p) const {
      return active ? pivot + (p - pivot) * look.scale + look.offset : p;
    }
  };
  // Screen rectangle an item's triangles cover.
  struct Bounds {
    float x0, y0, x1, y1;
    bool overlaps(const Bounds& o) const {
      return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
    }
  };
  struct Corner {
    Vector3 world;
    Vector2 uv;
    Color color;
  };

  void collectLooks();
  /// Marks the items from `first` on, all drawn for `source`, still when `source` drew the same
  /// ones the last frame (the board's renderers come in the same order every frame).
  void markStillUnlessChanged(const void* source, size_t first);
  /// The same with the items' hash (hashOf) known.
  void markStillUnlessChanged(const void* source, size_t first, std::uint64_t hash);
  std::uint64_t hashOf(size_t first) const;
  Look lookFor(const GameObject* object) const;
  void beginItem();
  void endItem(float key, int order, SDL_Texture* texture);
  // A corner on the screen; `seen` false when it lies behind the near plane.
  struct Projected {
    SDL_Vertex vertex;
    float depth = 0;
    bool seen = false;
  };
  Projected projectCorner(const Corner& corner) const;
  /// Appends the triangle when all three corners are seen.
  void pushTriangle(const Projected& a, const Projected& b, const Projected& c);
  void addTriangle(const Corner& a, const Corner& b, const Corner& c);
  void addQuad(const Corner& a, const Corner& b, const Corner& c, const Corner& d);
  /// A square facing the screen, drawn only where a texture lit within `litRadius` of its
  /// centre (texture units; 1 for all of it) shows anything.
  void addScreenQuad(SDL_FPoint center, float halfSize, Color color, float litRadius);
  void addStrip(const Vector3 start[2], const Vector3 end[2], Vector2 v, Color startColor,
                Color endColor, bool tiled);
  Bounds boundsOf(const Item& item) const;
  /// Calls `run(corners, count)` for the item's corners in order, each run of them lying one
  /// after another in m_vertices handed over at once (most items' corners do).
  template <class Run>
  void forEachCornerRun(const Item& item, Run run) const {
    static_assert(sizeof(SDL_Vertex) % 4 == 0, "corners are hashed and compared as whole words");
    const int* index = m_indices.data() + item.firstIndex;
    for (int k = 0; k < item.indexCount;) {
      int count = 1;
      while (k + count < item.indexCount && index[k + count] == index[k] + count) ++count;
      run(m_vertices.data() + index[k], count);
      k += count;
    }
  }
  /// Appends the items of one geometry call from m_pending to m_batch, keeping the rest pending
  /// in paint order.
  void gatherBatch();
  void flush();
  /// Draws the frame over the still items' picture; false (nothing drawn) when the still items
  /// moved since the last frame or no picture can be made.
  bool flushOverStill();
  /// Paints the still items alone into the cleared target and keeps them as the layer's picture.
  void paintStill();
  struct TileSpan {
    int x0, y0, x1, y1;
  };
  /// Tiles of the still layer's grid that pixels within `bounds` may fall in.
  TileSpan tilesOf(const Bounds& bounds) const;
  /// Screen rectangles (whole tiles) where a moving item is painted before a still one, into
  /// m_repaints.
  void findRepaints();
  /// True when every tile `bounds` touches is painted again.
  bool repaintedWhole(const Bounds& bounds) const;
  /// Fills `rect` with the background and paints every item that touches it, clipped to it.
  void repaint(const SDL_Rect& rect);
  /// Draws the pending items (m_pending) in batches.
  void drawPending();

  /// Triangles of one geometry call, to the window or, in a CPU frame, to the CPU raster.
  void drawGeometry(SDL_Texture* texture, const SDL_Vertex* corners, int count);
  /// Replaces `rect` with the background and paints later items only inside it (null: clip
  /// off, nothing filled).
  void clipTo(const SDL_Rect* rect);

  // What a shape is drawn from besides its mesh and material: its world matrix, its animated
  // look and its colours under that look.
  struct ShapeLook {
    glm::mat4 matrix;
    Look look;
    Color color, glow;
  };
  ShapeLook shapeLookOf(const MeshRenderer& mesh) const;
  void drawMesh(const MeshRenderer& mesh);
  void drawShape(const MeshRenderer& mesh, const ShapeLook& shape);
  /// drawMesh for the `at`-th shape of the frame that is not a ball: appends what it drew the
  /// last frame when everything its triangles are made from is as it was then.
  void drawKeptShape(const MeshRenderer& mesh, size_t at);
  /// Forgets what the shapes drew when the view or the textures all of them use changed.
  void keepShapesUnderSameView();
  void drawBox(const MeshRenderer& mesh, const glm::mat4& m, const Look& look, Color color,
               Color glow);
  /// `block`: the corners of an opaque block painted over the halo later (key `blockKey`),
  /// whose middle the halo then leaves out; null for none.
  void drawHalo(const glm::mat4& m, const Look& look, Color glow, const Vector3* block,
                float blockKey);
  /// Half side (texture units) of the square of the halo with these screen corners that the
  /// block surely paints over; 0 when it does not.
  float holeUnder(const SDL_Vertex corners[4], const Vector3* block) const;
  void drawSphere(const MeshRenderer& mesh, const glm::mat4& m, const Look& look, Color color,
                  Color glow);
  void drawQuad(const MeshRenderer& mesh, const glm::mat4& m, const Look& look, Color color);
  void drawCylinder(const glm::mat4& m, const Look& look, Color color, Color glow);
  void drawText(const TextMesh& text);
  /// Splits `text` at line breaks into m_textLines with their widths in m_textWidths.
  void measureLines(const std::string& text);
  void drawLine(const LineRenderer& line);
  void drawTrail(const TrailRenderer& trail);
  void drawParticles(const ParticleSystem& particles);
  SDL_Texture* textureOf(const Material& material);

  SDL_Renderer* m_renderer;
  SdlTextures& m_textures;
  SdlFonts& m_fonts;
  View m_view;
  std::vector<SDL_Vertex> m_vertices;
  std::vector<int> m_indices;
  std::vector<SDL_Vertex> m_batch;
  std::vector<Item> m_items;
  // Scratch of flush: items not drawn yet (indices into m_items, in paint order), their bounds,
  // and the bounds an item joining the current batch must not overlap.
  std::vector<int> m_pending, m_stillPending;
  std::vector<Bounds> m_bounds, m_blockers;
  std::unordered_map<const GameObject*, const Animator*> m_lookOwners;
  // Scratch of drawText, kept between frames so texts allocate nothing.
  std::vector<std::pair<size_t, size_t>> m_textLines;
  std::vector<float> m_textWidths;
  StillLayer m_still;
  CpuRaster* m_cpu = nullptr;
  // This draw paints on the CPU (the window's frame, when a raster is set).
  bool m_cpuFrame = false;
  // What each board renderer drew the last frame, in drawing order.
  struct Seen {
    const void* source = nullptr;
    std::uint64_t hash = 0;
  };
  std::vector<Seen> m_seen;
  size_t m_seenAt = 0;
  // What each board shape drew the last frame (in drawing order) and the bytes of everything it
  // was drawn from: equal bytes draw the same triangles.
  struct KeptShape {
    const MeshRenderer* source = nullptr;
    std::vector<unsigned char> inputs;
    std::uint64_t hash = 0;
    std::vector<Item> items;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  std::vector<KeptShape> m_kept;
  std::vector<unsigned char> m_shapeInputs, m_keptViewInputs;
  std::vector<SDL_Rect> m_repaints;
  std::vector<unsigned char> m_tiles;
  std::vector<int> m_tileStart, m_tileFill, m_tileStill;
  int m_columns = 0, m_rows = 0;
  SDL_Color m_background{0, 0, 0, 255};
  int m_width = 0, m_height = 0;
  bool m_reuseStill = false, m_reusesStill = true, m_lastReusedStill = false;
  bool m_hasCamera = false;
  int m_lastRepaints = 0;
  int m_itemStart = 0;
  float m_itemMinDepth = 0, m_itemMaxDepth = 0;
  int m_lastItems = 0;
  int m_lastDrawCalls = 0;
  double m_lastFilledPixels = 0;
};
