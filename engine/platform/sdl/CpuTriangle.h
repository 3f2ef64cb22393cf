#pragma once
// One triangle of a CPU frame: the pixels whose centres lie inside it, shaded and blended.
#include <SDL.h>

#include <cstdint>

class CpuImage;

/// Pixels that may be painted: x0 ≤ x < x1, y0 ≤ y < y1.
struct CpuClip {
  int x0, y0, x1, y1;
};

/// Pixels (SDL's ABGR8888) with rows of `width`; alpha stays opaque.
struct CpuTarget {
  std::uint32_t* pixels;
  int width;
};

/// Paints triangle `corners` (3) within `clip`: colours straight alpha,
/// `image` (null: untextured) sampled with linear filtering and clamped at its edges, modulated
/// by the colour, then blended (BLEND: over, ADD: added by its alpha, NONE: replaces).
void paintTriangle(const CpuTarget& target, const CpuClip& clip, const SDL_Vertex* corners,
                   const CpuImage* image, SDL_BlendMode blend);
