#pragma once
// Paints the interface draw list over the 3D scene, and answers the interface's questions
// about pictures and text widths with the real art and fonts.
#include <SDL.h>

#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiDrawList.h"

class SdlTextures;
class SdlFonts;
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

  /// Lays out the scene's canvases and paints them; returns the number of commands.
  int draw(Scene& scene);
  /// Geometry calls of the last frame: consecutive pieces with one texture and clip share one.
  int lastDrawCalls() const { return m_lastDrawCalls; }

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
  void flushBatch();
  SDL_Texture* runtimeTexture(const Texture& texture);

  SDL_Renderer* m_renderer;
  SdlTextures& m_textures;
  SdlFonts& m_fonts;
  std::vector<SDL_Vertex> m_vertices;
  bool m_batchOpen = false;
  SDL_Texture* m_batchTexture = nullptr;
  std::optional<SDL_Rect> m_batchClip;
  int m_lastDrawCalls = 0;
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    unsigned long long version = 0;
    int width = 0, height = 0;
  };
  std::unordered_map<const Texture*, Uploaded> m_uploads;
};
