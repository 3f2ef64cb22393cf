#pragma once
// Pixels made at run time that a RawImage shows: written by the game (video frames), or drawn
// by the backend from a camera's view (a render target, Camera::targetTexture).
#include <cstdint>
#include <vector>

/// RGBA8 pixels, rows top to bottom. The backend re-uploads when `version` changes.
class Texture {
 public:
  int width() const { return m_width; }
  int height() const { return m_height; }
  const std::vector<uint8_t>& rgba() const { return m_rgba; }
  uint64_t version() const { return m_version; }

  /// Replaces the pixels; `rgba` holds width * height * 4 bytes.
  void update(int width, int height, std::vector<uint8_t> rgba) {
    m_width = width;
    m_height = height;
    m_rgba = std::move(rgba);
    m_renderTarget = false;
    ++m_version;
  }
  /// Makes this a `width` x `height` render target: its pixels live only on the backend's
  /// side, drawn there each frame by the camera that targets it.
  void makeRenderTarget(int width, int height) {
    m_width = width;
    m_height = height;
    m_rgba.clear();
    m_renderTarget = true;
    ++m_version;
  }
  bool isRenderTarget() const { return m_renderTarget; }

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<uint8_t> m_rgba;
  uint64_t m_version = 0;
  bool m_renderTarget = false;
};
