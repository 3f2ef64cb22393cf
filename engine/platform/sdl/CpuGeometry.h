#pragma once
// SDL_RenderGeometry's arguments handed to the CPU raster instead of the SDL renderer.
#include <SDL.h>

class CpuRaster;
class SdlTextures;
class SdlFonts;

/// Queues `count` corners (3 a triangle) on `raster`, textured with the texels the fonts or the
/// pictures keep for `texture` (null: untextured) and blended as the texture says; a texture
/// with no texels kept is left out rather than painted as a flat colour.
void paintGeometryOnCpu(CpuRaster& raster, SdlTextures& textures, const SdlFonts& fonts,
                        SDL_Texture* texture, const SDL_Vertex* corners, int count);
