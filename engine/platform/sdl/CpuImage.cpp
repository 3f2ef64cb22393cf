/*
 * Converts ARGB texels into the CPU frame's byte order while keeping a padded alpha plane in step.
 * The constructor sizes both buffers and goes through update(), which later partial changes use as
 * well, and padAlpha() then refreshes the border next to the rows touched. setRadial() separately
 * tabulates a profile by squared distance.
 */
#include "engine/platform/sdl/CpuImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// 0xAARRGGBB to the frame's 0xAABBGGRR.
std::uint32_t fromArgb(std::uint32_t p) {
  return (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
}
}  // namespace

CpuImage::CpuImage(const void* argb, int width, int height, int pitch)
    : m_width(std::max(0, width)), m_height(std::max(0, height)) {
  const size_t size = static_cast<size_t>(m_width) * static_cast<size_t>(m_height);
  m_texels.assign(size, 0);
  m_alpha.assign(static_cast<size_t>(m_width + 2) * static_cast<size_t>(m_height + 2), 0);
  // update() can only clear this flag, so one texel that is not white turns whiteAlpha() off for
  // good, even if it is overwritten later.
  m_white = true;
  update({0, 0, m_width, m_height}, argb, pitch);
}

void CpuImage::update(const SDL_Rect& rect, const void* argb, int pitch) {
  const int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
  const int x1 = std::min(m_width, rect.x + rect.w), y1 = std::min(m_height, rect.y + rect.h);
  for (int y = y0; y < y1; ++y) {
    // Source rows count from the rectangle's own corner, so one clipped at x = -2 starts reading
    // at its third texel.
    const auto* row = static_cast<const unsigned char*>(argb) + (y - rect.y) * pitch;
    for (int x = x0; x < x1; ++x) {
      std::uint32_t p;
      std::memcpy(&p, row + (x - rect.x) * 4, 4);
      const size_t at = static_cast<size_t>(y) * m_width + x;
      m_texels[at] = fromArgb(p);
      m_alpha[static_cast<size_t>(y + 1) * alphaStride() + x + 1] =
          static_cast<std::uint8_t>(p >> 24);
      m_white = m_white && (p & 0xFFFFFFu) == 0xFFFFFFu;
    }
  }
  if (y0 < y1 && x0 < x1) padAlpha(y0, y1);
}

void CpuImage::padAlpha(int y0, int y1) {
  const size_t stride = static_cast<size_t>(alphaStride());
  for (int y = y0; y < y1; ++y) {
    std::uint8_t* row = &m_alpha[static_cast<size_t>(y + 1) * stride];
    row[0] = row[1];
    row[stride - 1] = row[stride - 2];
  }
  // The side columns are filled first, so copying whole rows also fills the border's corners.
  if (y0 == 0) std::memcpy(&m_alpha[0], &m_alpha[stride], stride);
  if (y1 == m_height)
    std::memcpy(&m_alpha[static_cast<size_t>(m_height + 1) * stride],
                &m_alpha[static_cast<size_t>(m_height) * stride], stride);
}

void CpuImage::setRadial(float (*alphaAt)(float d)) {
  m_radial.assign(kRadialSteps, 0);
  // The last entry stays 0, so everything farther out is transparent.
  for (int i = 0; i + 1 < kRadialSteps; ++i) {
    const float d = std::sqrt((static_cast<float>(i) + 0.5f) * 2.0f / kRadialSteps);
    m_radial[static_cast<size_t>(i)] =
        static_cast<std::uint8_t>(std::clamp(alphaAt(d), 0.0f, 1.0f) * 255.0f + 0.5f);
  }
}
