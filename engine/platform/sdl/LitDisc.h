#pragma once
// The lit part of a round texture drawn on a quad, as triangles that leave out its empty
// corners (and, when asked, a square under something opaque painted later).
#include <SDL.h>

#include <vector>

/// A quad's corners are in order, its triangles (0, 1, 2) and (0, 2, 3), texture coordinates
/// at the corners 0 or 1 each, one colour. Every pixel the triangles cover is textured exactly
/// as the quad's own two triangles texture it, so only pixels the texture leaves empty go.
class LitDisc {
 public:
  /// Appends triangles (vertices, and indices into `vertices`) covering the part of the quad
  /// within `radius` (texture units) of the texture's centre, less a centred square of half
  /// side `hole` (texture units; 0 for none). A radius past the corners draws the whole quad.
  static void append(const SDL_Vertex corners[4], float radius, float hole,
                     std::vector<SDL_Vertex>& vertices, std::vector<int>& indices);
  /// Where the texture point (u, v) lands on screen on the quad's triangles.
  static SDL_FPoint toScreen(const SDL_Vertex corners[4], float u, float v);
};
