#include "engine/physics/ShapeQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

// A unit-direction ray from outside a sphere; t is where it enters.
bool raySphere(Vector3 p, Vector3 d, Vector3 c, float r, float& t) {
  const Vector3 m = p - c;
  const float b = glm::dot(m, d);
  const float cc = glm::dot(m, m) - r * r;
  if (cc > 0 && b > 0) return false;
  const float disc = b * b - cc;
  if (disc < 0) return false;
  t = std::max(0.0f, -b - std::sqrt(disc));
  return true;
}

// The capsule of radius r around the box edge that runs along axis k through `corner`
// (the edge spans -h[k]..h[k]); returns where the ray enters it, or infinity.
float rayEdgeCapsule(Vector3 p, Vector3 d, float r, Vector3 h, int k, Vector3 corner) {
  const int i = (k + 1) % 3;
  const int j = (k + 2) % 3;
  float best = kInf;
  const float a = d[i] * d[i] + d[j] * d[j];
  if (a > 1e-12f) {
    const float mi = p[i] - corner[i];
    const float mj = p[j] - corner[j];
    const float b = mi * d[i] + mj * d[j];
    const float c = mi * mi + mj * mj - r * r;
    const float disc = b * b - a * c;
    if (disc >= 0) {
      const float t = (-b - std::sqrt(disc)) / a;
      const float along = p[k] + d[k] * t;
      if (t >= 0 && along >= -h[k] && along <= h[k]) best = t;
    }
  }
  for (const float end : {-h[k], h[k]}) {
    Vector3 tip = corner;
    tip[k] = end;
    float t;
    if (raySphere(p, d, tip, r, t)) best = std::min(best, t);
  }
  return best;
}

// Start of a sweep: false with `decided` set when the start alone settles the answer.
// Overlapping shapes are ignored; a touching sphere hits at 0 only when it moves inwards.
// Inline: a ball's cast starts touching the cell it left, and that answer should cost no call.
inline bool startContact(Vector3 d, float r, Vector3 away, float gap, float reach, Vector3 surface,
                         bool& decided, SweepHit& out) {
  decided = true;
  if (r <= 0) {
    decided = gap <= reach;
    return false;
  }
  const float slop = std::min(ShapeQueries::kContactSlop, 0.5f * r);
  if (gap < reach - slop) return false;
  if (gap > reach + slop) {
    decided = false;
    return false;
  }
  const Vector3 n = away / gap;
  if (glm::dot(d, n) >= 0) return false;
  out = {0, surface, n};
  return true;
}

// Where a ray enters the box [-h, h] grown by r on every side: t and the axis of the face
// entered (-1 when it starts inside).
bool enterGrownBox(Vector3 p, Vector3 d, float r, Vector3 h, float maxT, float& tmin, int& axis) {
  tmin = 0;
  axis = -1;
  float tmax = maxT;
  for (int k = 0; k < 3; ++k) {
    const float e = h[k] + r;
    if (std::fabs(d[k]) < 1e-12f) {
      if (p[k] < -e || p[k] > e) return false;
      continue;
    }
    float t1 = (-e - p[k]) / d[k];
    float t2 = (e - p[k]) / d[k];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > tmin) {
      tmin = t1;
      axis = k;
    }
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  return true;
}

// The sphere centre at the grown box's entry lies beyond the box on some axes: -1 or +1 there.
Vector3 sidesOutside(Vector3 q, Vector3 h, int& outside) {
  Vector3 side(0);
  outside = 0;
  for (int k = 0; k < 3; ++k) {
    const float eps = 1e-6f * (1 + h[k]);
    if (q[k] > h[k] + eps) side[k] = 1;
    if (q[k] < -h[k] - eps) side[k] = -1;
    outside += side[k] != 0;
  }
  return side;
}

// An edge or corner region: the rounded edges around `corner` decide.
bool sweepEdges(Vector3 p, Vector3 d, float r, Vector3 h, Vector3 side, int outside, float maxT,
                SweepHit& out) {
  float best = kInf;
  const Vector3 corner = side * h;
  for (int k = 0; k < 3; ++k)
    if (outside == 3 || side[k] == 0) best = std::min(best, rayEdgeCapsule(p, d, r, h, k, corner));
  if (best > maxT) return false;
  const Vector3 c = p + d * best;
  const Vector3 point = glm::clamp(c, -h, h);
  const Vector3 away = c - point;
  const float len = glm::length(away);
  out = {best, point, len > 0 ? away / len : -d};
  return true;
}

// Sweep in the box's own frame: the box is [-h, h].
bool sweepBoxLocal(Vector3 p, Vector3 d, float r, Vector3 h, float maxT, SweepHit& out) {
  const Vector3 closest = glm::clamp(p, -h, h);
  bool decided = false;
  const float gap = glm::length(p - closest);
  const bool startHit = startContact(d, r, p - closest, gap, r, closest, decided, out);
  if (decided) return startHit;

  float tmin;
  int axis;
  if (!enterGrownBox(p, d, r, h, maxT, tmin, axis)) return false;
  const Vector3 q = p + d * tmin;
  int outside;
  const Vector3 side = sidesOutside(q, h, outside);
  if (r > 0 && outside >= 2) return sweepEdges(p, d, r, h, side, outside, maxT, out);

  // A face.
  if (axis < 0) return false;
  Vector3 n(0);
  n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
  Vector3 point = glm::clamp(q, -h, h);
  point[axis] = n[axis] * h[axis];
  out = {tmin, point, n};
  return true;
}

bool sweepSphere(Vector3 p, Vector3 d, float r, Vector3 c, float radius, float maxT,
                 SweepHit& out) {
  const float reach = radius + r;
  const Vector3 away = p - c;
  const float gap = glm::length(away);
  bool decided = false;
  const Vector3 surface = gap > 0 ? c + away * (radius / gap) : c;
  const bool startHit = startContact(d, r, away, gap, reach, surface, decided, out);
  if (decided) return startHit;
  float t;
  if (!raySphere(p, d, c, reach, t) || t > maxT) return false;
  const Vector3 n = glm::normalize(p + d * t - c);
  out = {t, c + n * radius, n};
  return true;
}

bool boxOverlapsSphere(const WorldShape& box, Vector3 center, float radius) {
  const Vector3 local = box.toLocal(center);
  const Vector3 closest = glm::clamp(local, -box.halfExtents, box.halfExtents);
  const Vector3 gap = local - closest;
  return glm::dot(gap, gap) < radius * radius;
}

// Separating axis test of two oriented boxes: the 3 + 3 face axes and the 9 edge crossings.
bool boxesOverlap(const WorldShape& a, const WorldShape& b) {
  float rot[3][3];
  float absRot[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      rot[i][j] = glm::dot(a.axes[i], b.axes[j]);
      // The epsilon keeps near-parallel edge pairs from producing a null cross axis.
      absRot[i][j] = std::fabs(rot[i][j]) + 1e-6f;
    }
  const Vector3 t = a.toLocal(b.center);
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;
  for (int i = 0; i < 3; ++i) {
    const float rb = eb[0] * absRot[i][0] + eb[1] * absRot[i][1] + eb[2] * absRot[i][2];
    if (std::fabs(t[i]) >= ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absRot[0][j] + ea[1] * absRot[1][j] + ea[2] * absRot[2][j];
    const float dist = t[0] * rot[0][j] + t[1] * rot[1][j] + t[2] * rot[2][j];
    if (std::fabs(dist) >= ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * absRot[i2][j] + ea[i2] * absRot[i1][j];
      const float rb = eb[j1] * absRot[i][j2] + eb[j2] * absRot[i][j1];
      const float dist = t[i2] * rot[i1][j] - t[i1] * rot[i2][j];
      if (std::fabs(dist) >= ra + rb) return false;
    }
  }
  return true;
}
}  // namespace

bool ShapeQueries::sweep(const WorldShape& shape, Vector3 origin, Vector3 direction, float radius,
                         float maxDistance, SweepHit& out) {
  if (shape.kind == WorldShape::Kind::Sphere)
    return sweepSphere(origin, direction, radius, shape.center, shape.radius, maxDistance, out);
  SweepHit local;
  if (!sweepBoxLocal(shape.toLocal(origin), shape.directionToLocal(direction), radius,
                     shape.halfExtents, maxDistance, local))
    return false;
  out = {local.distance, shape.center + shape.axes * local.point, shape.axes * local.normal};
  return true;
}

bool ShapeQueries::clipToArea(Vector3 origin, Vector3 direction, const float (&lo)[2],
                              const float (&hi)[2], float& t0, float& t1) {
  const float o[2] = {origin.x, origin.z};
  const float d[2] = {direction.x, direction.z};
  for (int k = 0; k < 2; ++k) {
    if (d[k] == 0) {
      if (o[k] < lo[k] || o[k] > hi[k]) return false;
      continue;
    }
    float a = (lo[k] - o[k]) / d[k];
    float b = (hi[k] - o[k]) / d[k];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

bool ShapeQueries::overlaps(const WorldShape& a, const WorldShape& b) {
  using Kind = WorldShape::Kind;
  if (a.kind == Kind::Sphere && b.kind == Kind::Sphere) {
    const Vector3 gap = a.center - b.center;
    const float reach = a.radius + b.radius;
    return glm::dot(gap, gap) < reach * reach;
  }
  if (a.kind == Kind::Box && b.kind == Kind::Box) return boxesOverlap(a, b);
  return a.kind == Kind::Box ? boxOverlapsSphere(a, b.center, b.radius)
                             : boxOverlapsSphere(b, a.center, a.radius);
}
