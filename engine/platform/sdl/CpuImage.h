#pragma once
// Texels a CPU frame samples, kept beside an SDL texture by whoever fills it.
#include <SDL.h>

#include <cstdint>
#include <vector>

/// Straight-alpha texels in the CPU frame's byte order (R, G, B, A in memory: SDL's
/// ABGR8888), rows of `width`. A picture whose texels are all white (glyphs, glows) also keeps
/// its alpha alone, which is all a tinted copy of it needs.
class CpuImage {
 public:
  CpuImage() = default;
  /// `width` × `height` texels from rows of ARGB8888 (SDL's 0xAARRGGBB) `pitch` bytes apart.
  CpuImage(const void* argb, int width, int height, int pitch);

  /// Replaces the texels of `rect` (inside the image) with rows of ARGB8888.
  void update(const SDL_Rect& rect, const void* argb, int pitch);

  int width() const { return m_width; }
  int height() const { return m_height; }
  bool empty() const { return m_width <= 0 || m_height <= 0; }
  const std::uint32_t* texels() const { return m_texels.data(); }
  /// One alpha byte per texel when every texel is white, rows of alphaStride() with a border of
  /// one texel repeating the edges all round (so that filtering at an edge reads no further);
  /// the first texel's is at alphaStride() + 1. Null when some texel is not white.
  const std::uint8_t* whiteAlpha() const { return m_white ? m_alpha.data() : nullptr; }
  int alphaStride() const { return m_width + 2; }

  /// Entries of radialAlpha(): squared distances from the centre in [0, 2) half widths.
  static constexpr int kRadialSteps = 4096;
  /// Marks a white picture as a function of the distance from its centre alone (a soft dot):
  /// `alphaAt(d)` is its alpha (0..1) at `d` half widths from the centre.
  void setRadial(float (*alphaAt)(float d));
  /// Alpha by squared distance from the centre (entry ⌊d² × kRadialSteps / 2⌋, the last one
  /// for any farther), which a painter may use in place of filtering the texels; null unless
  /// the picture is white and radial.
  const std::uint8_t* radialAlpha() const {
    return m_white && !m_radial.empty() ? m_radial.data() : nullptr;
  }

 private:
  /// Copies the edges of rows y0..y1 (and the top and bottom rows when they are among them)
  /// into the alpha border.
  void padAlpha(int y0, int y1);

  int m_width = 0, m_height = 0;
  std::vector<std::uint32_t> m_texels;
  std::vector<std::uint8_t> m_alpha;
  std::vector<std::uint8_t> m_radial;
  bool m_white = false;
};
