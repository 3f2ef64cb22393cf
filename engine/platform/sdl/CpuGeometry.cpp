/*
 * Finds the CPU texels behind an SDL texture, asking the fonts before the pictures, and queues the
 * triangles with the texture's own blend mode; untextured ones use plain alpha blending.
 */
#include "engine/platform/sdl/CpuGeometry.h"

#include "engine/platform/sdl/CpuRaster.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/platform/sdl/SdlTextures.h"

void paintGeometryOnCpu(CpuRaster& raster, SdlTextures& textures, const SdlFonts& fonts,
                        SDL_Texture* texture, const SDL_Vertex* corners, int count) {
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  const CpuImage* image = nullptr;
  if (texture) {
    image = fonts.cpuImage(texture);
    if (!image) image = textures.cpuImage(texture);
    if (!image) return;
    SDL_GetTextureBlendMode(texture, &blend);
  }
  raster.triangles(image, blend, corners, count);
}
