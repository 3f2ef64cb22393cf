// Frames of the scene renderer painted on the CPU: every geometry call, clip and fill goes to
// the CPU raster, and the painted frame is copied into the window at the end.
#include "engine/core/Debug.h"
#include "engine/platform/sdl/CpuRaster.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/platform/sdl/SdlSceneRenderer.h"
#include "engine/platform/sdl/SdlTextures.h"

void SdlSceneRenderer::paintOnCpu(CpuRaster* raster) {
  m_cpu = raster;
  m_still.paintsOn(raster);
}

const CpuImage* SdlSceneRenderer::imageOf(SDL_Texture* texture) {
  if (const CpuImage* glyphs = m_fonts.cpuImage(texture)) return glyphs;
  return m_textures.cpuImage(texture);
}

void SdlSceneRenderer::drawGeometry(SDL_Texture* texture, const SDL_Vertex* corners, int count) {
  if (!m_cpuFrame) {
    SDL_RenderGeometry(m_renderer, texture, corners, count, nullptr, 0);
    return;
  }
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  const CpuImage* image = nullptr;
  if (texture) {
    image = imageOf(texture);
    // A texture with no texels here (none the scene uses) is left out rather than painted
    // as a flat colour.
    if (!image) return;
    SDL_GetTextureBlendMode(texture, &blend);
  }
  m_cpu->triangles(image, blend, corners, count);
}

void SdlSceneRenderer::clipTo(const SDL_Rect* rect) {
  if (m_cpuFrame) {
    m_cpu->clip(rect);
    if (rect) m_cpu->fill(*rect, m_background);
    return;
  }
  SDL_RenderSetClipRect(m_renderer, rect);
  if (!rect) return;
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_renderer, m_background.r, m_background.g, m_background.b, 255);
  SDL_RenderFillRect(m_renderer, rect);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlSceneRenderer::showCpuFrame() {
  m_cpu->paint();
  const int width = m_cpu->width(), height = m_cpu->height();
  if (width <= 0 || height <= 0) return;
  if (m_cpuFrameTexture && (m_cpuFrameWidth != width || m_cpuFrameHeight != height)) {
    SDL_DestroyTexture(m_cpuFrameTexture);
    m_cpuFrameTexture = nullptr;
  }
  if (!m_cpuFrameTexture) {
    m_cpuFrameTexture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888,
                                          SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!m_cpuFrameTexture) {
      Debug::LogError(std::string("[render] SdlSceneRenderer: no frame texture: ") +
                      SDL_GetError());
      return;
    }
    // Copied pixel for pixel, replacing what the window had.
    SDL_SetTextureBlendMode(m_cpuFrameTexture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(m_cpuFrameTexture, SDL_ScaleModeNearest);
    m_cpuFrameWidth = width;
    m_cpuFrameHeight = height;
  }
  SDL_UpdateTexture(m_cpuFrameTexture, nullptr, m_cpu->pixels(), width * 4);
  SDL_RenderCopy(m_renderer, m_cpuFrameTexture, nullptr, nullptr);
}
