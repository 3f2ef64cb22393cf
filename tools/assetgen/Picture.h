#pragma once
// A small RGBA canvas with antialiased neon shapes, written as PNG.
#include <functional>
#include <string>
#include <vector>

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

class Picture {
 public:
  Picture(int width, int height);

  int width() const { return m_width; }
  int height() const { return m_height; }

  /// A signed distance in pixels from a shape's edge (negative inside) at pixel centre x, y.
  using Shape = std::function<float(float x, float y)>;

  /// Paints the inside of `shape` with `fill` (coverage antialiased over one pixel).
  void fill(const Shape& shape, Rgba fill);
  /// Paints a band of `width` pixels along the edge of `shape`.
  void stroke(const Shape& shape, float width, Rgba color);
  /// A soft halo that fades over `radius` pixels outside `shape`.
  void glow(const Shape& shape, float radius, Rgba color);
  /// A vertical gradient inside `shape`, `top` at the top row.
  void gradient(const Shape& shape, Rgba top, Rgba bottom);

  /// Writes the picture; false when the file cannot be written.
  bool savePng(const std::string& path) const;

  // Shapes, in pixel coordinates with y down.
  static Shape circle(float cx, float cy, float r);
  static Shape roundedRect(float x, float y, float w, float h, float radius);
  /// A closed polygon of points (x0, y0, x1, y1, ...).
  static Shape polygon(std::vector<float> points);
  static Shape star(float cx, float cy, float outer, float inner, int points);
  static Shape unite(Shape a, Shape b);
  static Shape subtract(Shape a, Shape b);

 private:
  void blend(int x, int y, Rgba c, float coverage);

  int m_width, m_height;
  std::vector<Rgba> m_pixels;
};

/// A colour from 0-255 channels.
Rgba rgb(int r, int g, int b, float a = 1);
