/*
 * Detects when the scene's still items have stopped changing and then swaps their painting for one
 * kept picture. Each frame runs begin(), add() per item and settle(), whose answer tells the
 * caller to paint as usual, to paint and keep(), or only to show(). A scene that stops changing
 * reports Moving, then Stale, then Ready once keep() has succeeded. The picture lives in the
 * CpuRaster if one is set, else in an SDL texture.
 */
#include "engine/platform/sdl/StillLayer.h"

#include <cstring>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/sdl/CpuRaster.h"

StillLayer::~StillLayer() {
  // SDL_DestroyRenderer frees its textures too, so the layer has to go before its renderer.
  if (m_picture) SDL_DestroyTexture(m_picture);
}

bool StillLayer::Frame::operator==(const Frame& o) const {
  // Bitwise: the same inputs give the same corners, and anything else is a change.
  return width == o.width && height == o.height &&
         std::memcmp(&background, &o.background, sizeof background) == 0 && items == o.items &&
         corners.size() == o.corners.size() &&
         (corners.empty() ||
          std::memcmp(corners.data(), o.corners.data(), corners.size() * sizeof(SDL_Vertex)) == 0);
}

void StillLayer::begin(int width, int height, SDL_Color background) {
  m_now.width = width;
  m_now.height = height;
  m_now.background = background;
  m_now.corners.clear();
  m_now.items.clear();
}

void StillLayer::add(SDL_Texture* texture, const SDL_Vertex* corners, const int* indices,
                     int count) {
  // Flattened through the indices, so comparing frames needs no index lists: 0,1,2,0,2,3 stores
  // six corners.
  for (int k = 0; k < count; ++k) m_now.corners.push_back(corners[indices[k]]);
  m_now.items.emplace_back(texture, count);
}

StillLayer::State StillLayer::settle() {
  // Compared before the swaps: afterwards m_last holds this frame and m_now the older one, whose
  // buffers begin() clears and reuses.
  const bool still = m_now == m_last;
  m_last.width = m_now.width;
  m_last.height = m_now.height;
  m_last.background = m_now.background;
  m_last.corners.swap(m_now.corners);
  m_last.items.swap(m_now.items);
  if (!still || m_failed) {
    m_ready = false;
    return State::Moving;
  }
  return m_ready ? State::Ready : State::Stale;
}

void StillLayer::keep() {
  if (m_cpu) {
    m_cpu->save();
    m_ready = true;
    return;
  }
  // settle() has already moved this frame's size into m_last.
  const int width = m_last.width, height = m_last.height;
  if (m_picture && (m_pictureWidth != width || m_pictureHeight != height)) {
    SDL_DestroyTexture(m_picture);
    m_picture = nullptr;
  }
  if (!m_picture) {
    m_picture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                  width, height);
    // A copy pixel for pixel, replacing what lies under it.
    if (m_picture) {
      SDL_SetTextureBlendMode(m_picture, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(m_picture, SDL_ScaleModeNearest);
    }
    m_pictureWidth = width;
    m_pictureHeight = height;
  }
  // Four bytes per pixel: a 100 by 50 target has a pitch of 400 and takes 20000 bytes.
  const int pitch = width * 4;
  m_pixels.resize(static_cast<size_t>(pitch) * static_cast<size_t>(height));
  if (!m_picture ||
      SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, m_pixels.data(), pitch) !=
          0 ||
      SDL_UpdateTexture(m_picture, nullptr, m_pixels.data(), pitch) != 0) {
    // Painting every item each frame still works: say so once.
    m_failed = true;
    Debug::LogError(std::string("[render] StillLayer: cannot keep the board's picture: ") +
                    SDL_GetError());
    return;
  }
  m_ready = true;
}

void StillLayer::show() {
  if (m_cpu)
    m_cpu->restore();
  else if (m_picture)
    SDL_RenderCopy(m_renderer, m_picture, nullptr, nullptr);
}
