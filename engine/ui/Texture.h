#pragma once
// Pixels made at run time (video frames) that a RawImage shows.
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
    ++m_version;
  }

 private:
  int m_width = 0;
  int m_height = 0;
  std::vector<uint8_t> m_rgba;
  uint64_t m_version = 0;
};
