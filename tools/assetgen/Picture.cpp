/*
 * Rasterises shapes given as signed-distance functions onto a float RGBA canvas. Each paint call
 * visits the whole canvas, samples the shape at pixel centres (hence the added 0.5), turns the
 * distance into coverage and hands it to one blend routine, so later calls lie over earlier ones.
 * Shapes are closures that can be combined before painting, and pixels become bytes only when the
 * picture is saved.
 */
#include "tools/assetgen/Picture.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/SdlPlatform.h"

Rgba rgb(int r, int g, int b, float a) {
  return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

// Pixels start as transparent black. The cast comes before the multiplication so that the product
// is computed in size_t and not in int.
Picture::Picture(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height) {}

// Does no bounds check, so x and y must lie on the canvas. Over an empty pixel the new colour is
// kept as it is, without darkening; at alpha 0.5 over an opaque pixel the two mix half and half.
void Picture::blend(int x, int y, Rgba c, float coverage) {
  const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  Rgba& d = m_pixels[static_cast<size_t>(y * m_width + x)];
  // Premultiplied "over" kept in straight alpha.
  const float outA = a + d.a * (1 - a);
  const auto mix = [&](float s, float t) {
    return outA > 0 ? (s * a + t * d.a * (1 - a)) / outA : 0;
  };
  d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), outA};
}

// Coverage falls from 1 at half a pixel inside the edge to 0 at half a pixel outside; a pixel
// centre right on the edge gets 0.5.
void Picture::fill(const Shape& shape, Rgba color) {
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x)
      blend(x, y, color, std::clamp(0.5f - shape(x + 0.5f, y + 0.5f), 0.0f, 1.0f));
}

void Picture::stroke(const Shape& shape, float width, Rgba color) {
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      // Shifts the distance so that the band lies wholly inside the shape. At width 4 the
      // distances 0 and -4 are its two borders and -2 is its middle.
      const float d = std::fabs(shape(x + 0.5f, y + 0.5f) + width * 0.5f) - width * 0.5f;
      blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
}

void Picture::glow(const Shape& shape, float radius, Rgba color) {
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      const float d = shape(x + 0.5f, y + 0.5f);
      // From just inside the edge (under the shape's antialiased rim) outwards, at full
      // strength on the edge, so the shape does not end in a darker ring.
      if (d <= -1) continue;
      // The halo drops to exp(-3), about 5%, at `radius` pixels out and is not cut off there. The
      // radius is a divisor, so it must be above zero.
      const float out = std::max(d, 0.0f);
      const float strength = color.a + (1 - color.a) * std::exp(-out / 1.5f);
      blend(x, y, {color.r, color.g, color.b, strength}, std::exp(-3.0f * out / radius));
    }
}

void Picture::gradient(const Shape& shape, Rgba top, Rgba bottom) {
  for (int y = 0; y < m_height; ++y) {
    // Runs over the canvas height, not the shape's. A canvas of one row would divide by zero, so
    // it takes the top colour.
    const float t = m_height > 1 ? static_cast<float>(y) / (m_height - 1) : 0;
    const Rgba c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                 top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
    for (int x = 0; x < m_width; ++x)
      blend(x, y, c, std::clamp(0.5f - shape(x + 0.5f, y + 0.5f), 0.0f, 1.0f));
  }
}

bool Picture::savePng(const std::string& path) const {
  FramePixels frame;
  frame.width = m_width;
  frame.height = m_height;
  frame.rgba.reserve(m_pixels.size() * 4);
  const auto byte = [](float v) {
    // Adding 0.5 rounds to the nearest byte instead of down: 0.5 becomes 128.
    return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
  };
  for (const Rgba& p : m_pixels)
    for (float channel : {p.r, p.g, p.b, p.a}) frame.rgba.push_back(byte(channel));
  return SdlPlatform::savePng(frame, path);
}

Picture::Shape Picture::circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Picture::Shape Picture::roundedRect(float x0, float y0, float w, float h, float radius) {
  return [=](float x, float y) {
    // Measures from an inner rectangle shrunk by the radius; subtracting the radius at the end
    // rounds the corners. The radius must not exceed half of either side. With radius 0, the
    // centre of a 10 by 10 square gives -5.
    const float qx = std::fabs(x - (x0 + w / 2)) - (w / 2 - radius);
    const float qy = std::fabs(y - (y0 + h / 2)) - (h / 2 - radius);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           radius;
  };
}

Picture::Shape Picture::polygon(std::vector<float> p) {
  return [p](float x, float y) {
    const size_t n = p.size() / 2;
    float best = 1e30f;
    bool inside = false;
    // j trails i by one and starts at the last point, so the closing edge is included. With no
    // points the loop is skipped and the huge distance paints nothing.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const float ax = p[2 * j], ay = p[2 * j + 1], bx = p[2 * i], by = p[2 * i + 1];
      const float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
      // Clamping to 0..1 keeps the nearest point on the edge itself, not on its extension.
      // Neighbouring points must differ, or this divides zero by zero.
      const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
      best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
      // Flips once for each edge crossed by a ray to the right, so an odd count means inside. The
      // first test fails for level edges, which keeps ey from being zero in the division.
      if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey) inside = !inside;
    }
    return inside ? -best : best;
  };
}

Picture::Shape Picture::star(float cx, float cy, float outer, float inner, int points) {
  std::vector<float> p;
  for (int i = 0; i < points * 2; ++i) {
    // Starts straight up, since y points down, and alternates outer and inner corners. Five points
    // give ten corners 36 degrees apart.
    const float a = -1.5707963f + 3.14159265f * static_cast<float>(i) / static_cast<float>(points);
    const float r = (i % 2 == 0) ? outer : inner;
    p.push_back(cx + r * std::cos(a));
    p.push_back(cy + r * std::sin(a));
  }
  return polygon(std::move(p));
}

Picture::Shape Picture::unite(Shape a, Shape b) {
  return [a, b](float x, float y) { return std::min(a(x, y), b(x, y)); };
}

Picture::Shape Picture::subtract(Shape a, Shape b) {
  // Negating b turns it inside out, so the larger value is negative only inside a and outside b.
  return [a, b](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
