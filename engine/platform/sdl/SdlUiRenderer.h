#pragma once
// Paints the interface draw list over the 3D scene, and answers the interface's questions
// about pictures and text widths with the real art and fonts.
#include <SDL.h>

#include <unordered_map>
#include <vector>

#include "engine/ui/UiDrawList.h"

class SdlTextures;
class SdlFonts;
class CpuRaster;
class FrameChange;
class Scene;
class Canvas;
class TrailRenderer;
class ParticleSystem;

class SdlUiRenderer {
 public:
  SdlUiRenderer(SDL_Renderer* renderer, SdlTextures& textures, SdlFonts& fonts);
  ~SdlUiRenderer();
  SdlUiRenderer(const SdlUiRenderer&) = delete;
  SdlUiRenderer& operator=(const SdlUiRenderer&) = delete;

  /// Lays out the scene's canvases and lists their geometry calls without painting them
  /// (run-time pictures are uploaded); returns the number of commands.
  int collect(Scene& scene);
  /// Appends everything the collected calls' pixels depend on to `change`.
  void describe(FrameChange& change) const;
  /// Paints the collected calls over the current target.
  void paint();
  /// Geometry calls of the last painted frame: consecutive pieces with one texture and clip
  /// share one.
  int lastDrawCalls() const { return m_lastDrawCalls; }
  /// Queues the interface on `raster` (over the scene queued there) instead of the SDL
  /// renderer; null: through the SDL renderer. `raster` must outlive this renderer.
  void paintOnCpu(CpuRaster* raster) { m_cpu = raster; }

 private:
  /// Particles and trails that hang in the interface (the score spark), over the interface.
  void drawEffects();
  void drawTrail(const TrailRenderer& trail, const Canvas& canvas, float height);
  void drawParticles(const ParticleSystem& system, const Canvas& canvas, float height);
  void drawImage(const UiImageCommand& image);
  void drawText(const UiTextCommand& text);
  /// Ends the current call unless it has `texture` and the clip of `quad`; the pieces that
  /// follow go into m_vertices.
  void batchFor(SDL_Texture* texture, const UiQuad& quad);
  /// Ends the current call and starts one with `texture` and `clip` (null: none).
  void openBatch(SDL_Texture* texture, const SDL_Rect* clip);
  void closeBatch();
  /// One geometry call, to the SDL renderer or the CPU raster.
  void drawGeometry(SDL_Texture* texture, const SDL_Vertex* corners, int count);
  /// Later calls paint only within `rect` (null: anywhere).
  void clipTo(const SDL_Rect* rect);
  SDL_Texture* runtimeTexture(const Texture& texture);

  /// One geometry call: its corners are m_vertices[first, first + count).
  struct Batch {
    SDL_Texture* texture = nullptr;
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};
    int first = 0;
    int count = 0;
  };

  SDL_Renderer* m_renderer;
  SdlTextures& m_textures;
  SdlFonts& m_fonts;
  CpuRaster* m_cpu = nullptr;
  // The frame's calls and their corners.
  std::vector<SDL_Vertex> m_vertices;
  std::vector<Batch> m_batches;
  bool m_batchOpen = false;
  Batch m_batch;
  // Run-time pictures uploaded so far: a new upload changes what the same calls show.
  unsigned long long m_uploadCount = 0;
  int m_lastDrawCalls = 0;
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    unsigned long long version = 0;
    int width = 0, height = 0;
  };
  std::unordered_map<const Texture*, Uploaded> m_uploads;
  // An upload's texels as ARGB8888, for the CPU raster.
  std::vector<Uint32> m_argb;
};
