#include "engine/platform/sdl/LitDisc.h"

#include <cmath>

namespace {
constexpr float kSqrt2 = 1.41421356f;

struct Uv {
  float u, v;
};

Uv uvOf(const SDL_Vertex& vertex) {
  return {vertex.tex_coord.x, vertex.tex_coord.y};
}

// From a to b by t.
Uv lerp(Uv a, Uv b, float t) {
  return {a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t};
}

float cross(Uv a, Uv b) {
  return a.u * b.v - a.v * b.u;
}

// A point of an outline. Points on the quad's diagonal are placed from the diagonal's ends
// alone, so both halves put them on the very same screen point and no pixel between the
// halves is painted twice or missed.
struct Point {
  Uv uv;
  bool onDiagonal;
};

// The triangle of corners a, middle, b; a-b is the diagonal it shares with the other half.
struct Half {
  const SDL_Vertex* a;
  const SDL_Vertex* middle;
  const SDL_Vertex* b;

  SDL_FPoint place(const Point& p) const {
    const Uv ua = uvOf(*a), ub = uvOf(*b), d{ub.u - ua.u, ub.v - ua.v};
    const Uv t{p.uv.u - ua.u, p.uv.v - ua.v};
    float wm = 0, wb = 0;
    if (p.onDiagonal) {
      wb = (t.u * d.u + t.v * d.v) / (d.u * d.u + d.v * d.v);
    } else {
      const Uv um = uvOf(*middle), e{um.u - ua.u, um.v - ua.v};
      const float det = cross(e, d);
      wm = cross(t, d) / det;
      wb = cross(e, t) / det;
    }
    const SDL_FPoint &pa = a->position, &pm = middle->position, &pb = b->position;
    return {pa.x + (pm.x - pa.x) * wm + (pb.x - pa.x) * wb,
            pa.y + (pm.y - pa.y) * wm + (pb.y - pa.y) * wb};
  }
};

// Angle at the texture's centre from the direction of corner 0, within one half (0 to pi).
float angleFrom(Uv corner0, Uv p) {
  const Uv d0{corner0.u - 0.5f, corner0.v - 0.5f}, dp{p.u - 0.5f, p.v - 0.5f};
  return std::atan2(std::fabs(cross(d0, dp)), d0.u * dp.u + d0.v * dp.v);
}
}  // namespace

SDL_FPoint LitDisc::toScreen(const SDL_Vertex corners[4], float u, float v) {
  const Uv u0 = uvOf(corners[0]), u1 = uvOf(corners[1]), u2 = uvOf(corners[2]);
  const Uv diagonal{u2.u - u0.u, u2.v - u0.v};
  const bool firstHalf =
      cross(diagonal, {u - u0.u, v - u0.v}) * cross(diagonal, {u1.u - u0.u, u1.v - u0.v}) >= 0;
  const Half half{&corners[0], &corners[firstHalf ? 1 : 3], &corners[2]};
  return half.place({{u, v}, false});
}

void LitDisc::append(const SDL_Vertex corners[4], float radius, float hole,
                     std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
  // The disc is cut out of the quad by a straight edge across each corner, touching the
  // disc; `reach` is how far that edge's middle lies toward the corner (1 at the corner).
  const float reach = radius * kSqrt2;
  const SDL_Color color = corners[0].color;
  const auto push = [&](SDL_FPoint at, Uv uv) { vertices.push_back({at, color, {uv.u, uv.v}}); };
  if (reach >= 1 || reach <= 0.5f) {
    const int base = static_cast<int>(vertices.size());
    for (int k = 0; k < 4; ++k) vertices.push_back(corners[k]);
    for (int k : {0, 1, 2, 0, 2, 3}) indices.push_back(base + k);
    return;
  }
  const Uv centre{0.5f, 0.5f};
  const auto toward = [&](int k, float t) { return lerp(centre, uvOf(corners[k]), t); };
  const auto along = [&](int k, int j) {
    return lerp(uvOf(corners[k]), uvOf(corners[j]), 1 - reach);
  };
  const bool holed = hole > 0 && hole * kSqrt2 < radius;
  for (int middle : {1, 3}) {
    const Half half{&corners[0], &corners[middle], &corners[2]};
    // Both outlines run from the direction of corner 0 round to that of corner 2.
    const Point outer[7] = {{toward(0, reach), true},  {along(0, middle), false},
                            {along(middle, 0), false}, {toward(middle, reach), false},
                            {along(middle, 2), false}, {along(2, middle), false},
                            {toward(2, reach), true}};
    Point inner[3] = {{centre, true}, {}, {}};
    int innerCount = 1;
    if (holed) {
      inner[0] = {toward(0, 2 * hole), true};
      inner[1] = {toward(middle, 2 * hole), false};
      inner[2] = {toward(2, 2 * hole), true};
      innerCount = 3;
    }
    const int base = static_cast<int>(vertices.size());
    for (const Point& p : outer) push(half.place(p), p.uv);
    for (int j = 0; j < innerCount; ++j) push(half.place(inner[j]), inner[j].uv);
    // Walk both outlines by angle: each step closes a triangle with the next point of
    // whichever outline comes first, so the triangles tile the band between them.
    const Uv corner0 = uvOf(corners[0]);
    const int innerBase = base + 7;
    int i = 0, j = 0;
    while (i < 6 || j < innerCount - 1) {
      const bool outerFirst =
          j == innerCount - 1 ||
          (i < 6 && angleFrom(corner0, outer[i + 1].uv) <= angleFrom(corner0, inner[j + 1].uv));
      indices.push_back(base + i);
      if (outerFirst) {
        indices.push_back(base + i + 1);
        indices.push_back(innerBase + j);
        ++i;
      } else {
        indices.push_back(innerBase + j + 1);
        indices.push_back(innerBase + j);
        ++j;
      }
    }
  }
}
