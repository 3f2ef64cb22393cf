// Triangles for filled images: horizontal and vertical cuts and the 360-degree radial sweep.
#include <algorithm>
#include <cmath>

#include "engine/ui/UiDrawList.h"

namespace {
// Maps element coordinates (u right, v up, both 0..1) onto the quad and the picture.
struct QuadMap {
  const UiImageCommand& c;
  UiVertex at(Vector2 e) const {
    const Vector2* k = c.quad.corners;  // TL, TR, BR, BL
    const Vector2 pos = k[3] + (k[2] - k[3]) * e.x + (k[0] - k[3]) * e.y;
    const Vector2 uv{c.uv.x + c.uv.width * e.x, c.uv.y + c.uv.height * (1 - e.y)};
    return {pos, uv};
  }
};

void addQuad(const QuadMap& m, Vector2 lo, Vector2 hi, std::vector<UiVertex>& out) {
  const UiVertex a = m.at(lo), b = m.at({hi.x, lo.y}), c = m.at(hi), d = m.at({lo.x, hi.y});
  out.insert(out.end(), {a, b, c, a, c, d});
}

// Start direction of the sweep from the centre, element space (y up).
Vector2 originDirection(int origin) {
  switch (origin) {
    case 1:
      return {1, 0};
    case 2:
      return {0, 1};
    case 3:
      return {-1, 0};
    default:
      return {0, -1};
  }
}

// Where the ray from the centre at `degrees` past the origin meets the rectangle's edge.
Vector2 edgePoint(Vector2 origin, float degrees, bool clockwise) {
  const float a = (clockwise ? -degrees : degrees) * mathf::kDeg2Rad;
  const Vector2 d{origin.x * std::cos(a) - origin.y * std::sin(a),
                  origin.x * std::sin(a) + origin.y * std::cos(a)};
  const float t = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
  return Vector2(0.5f, 0.5f) + d * t;
}

void addRadial(const QuadMap& m, const UiImageCommand& c, std::vector<UiVertex>& out) {
  const float sweep = mathf::clamp01(c.fillAmount) * 360.0f;
  const Vector2 origin = originDirection(c.fillOrigin);
  // Corners lie 45 degrees past each side's middle; the fan needs a vertex at each.
  std::vector<float> angles{0};
  for (float corner = 45; corner < sweep; corner += 90) angles.push_back(corner);
  angles.push_back(sweep);
  const UiVertex centre = m.at({0.5f, 0.5f});
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    out.push_back(centre);
    out.push_back(m.at(edgePoint(origin, angles[i], c.fillClockwise)));
    out.push_back(m.at(edgePoint(origin, angles[i + 1], c.fillClockwise)));
  }
}
}  // namespace

std::vector<UiVertex> UiDrawList::Triangles(const UiImageCommand& c) {
  std::vector<UiVertex> out;
  const QuadMap map{c};
  const float f = mathf::clamp01(c.fillAmount);
  if (!c.filled) {
    addQuad(map, {0, 0}, {1, 1}, out);
  } else if (f <= 0) {
    return out;
  } else if (c.fillMethod == Image::FillMethod::Horizontal) {
    c.fillOrigin == 1 ? addQuad(map, {1 - f, 0}, {1, 1}, out) : addQuad(map, {0, 0}, {f, 1}, out);
  } else if (c.fillMethod == Image::FillMethod::Vertical) {
    c.fillOrigin == 1 ? addQuad(map, {0, 1 - f}, {1, 1}, out) : addQuad(map, {0, 0}, {1, f}, out);
  } else {
    addRadial(map, c, out);
  }
  return out;
}
