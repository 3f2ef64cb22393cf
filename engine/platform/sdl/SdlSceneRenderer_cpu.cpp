// Frames of the scene renderer painted on the CPU: every geometry call, clip and fill goes to
// the CPU raster, which the platform paints into the window once the interface is queued too.
#include "engine/platform/sdl/CpuGeometry.h"
#include "engine/platform/sdl/CpuRaster.h"
#include "engine/platform/sdl/SdlSceneRenderer.h"

void SdlSceneRenderer::paintOnCpu(CpuRaster* raster) {
  m_cpu = raster;
  m_still.paintsOn(raster);
}

void SdlSceneRenderer::drawGeometry(SDL_Texture* texture, const SDL_Vertex* corners, int count) {
  if (m_cpuFrame)
    paintGeometryOnCpu(*m_cpu, m_textures, m_fonts, texture, corners, count);
  else
    SDL_RenderGeometry(m_renderer, texture, corners, count, nullptr, 0);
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
