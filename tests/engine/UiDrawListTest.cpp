#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/UiDrawList.h"

namespace {
UiImageCommand unitSquare() {
  UiImageCommand c;
  // 100 x 100 window pixels at the origin: TL, TR, BR, BL.
  c.quad.corners[0] = {0, 0};
  c.quad.corners[1] = {100, 0};
  c.quad.corners[2] = {100, 100};
  c.quad.corners[3] = {0, 100};
  c.filled = true;
  return c;
}

struct Coverage {
  float area = 0;
  Vector2 centroid{0, 0};
};

Coverage coverage(const std::vector<UiVertex>& tris) {
  Coverage c;
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const Vector2 a = tris[i].position, b = tris[i + 1].position, d = tris[i + 2].position;
    const float area = std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2;
    c.area += area;
    c.centroid += area * (a + b + d) / 3.0f;
  }
  if (c.area > 0) c.centroid /= c.area;
  return c;
}
}  // namespace

TEST(UiDrawList, RadialFillCoversTheSweptShareFromItsOriginAndDirection) {
  struct Case {
    float amount;
    int origin;
    bool clockwise;
    float area;        // share of the square
    Vector2 centroid;  // window pixels, y down; (-1, -1) to skip
  };
  const std::vector<Case> cases = {
      {1.0f, 0, true, 1.0f, {-1, -1}},
      {0.5f, 0, true, 0.5f, {-1, -1}},
      // From the bottom, a quarter clockwise covers the lower-left quarter.
      {0.25f, 0, true, 0.25f, {25, 75}},
      {0.25f, 0, false, 0.25f, {75, 75}},
      // From the top, clockwise runs to the right.
      {0.25f, 2, true, 0.25f, {75, 25}},
      {0.25f, 3, true, 0.25f, {25, 25}},
      {0.125f, 1, true, 0.125f, {-1, -1}},
      {0.0f, 0, true, 0.0f, {-1, -1}},
  };
  for (const Case& k : cases) {
    UiImageCommand c = unitSquare();
    c.fillAmount = k.amount;
    c.fillOrigin = k.origin;
    c.fillClockwise = k.clockwise;
    const Coverage cov = coverage(UiDrawList::Triangles(c));
    EXPECT_NEAR(cov.area, k.area * 10000, 1) << k.amount << " origin " << k.origin;
    if (k.centroid.x >= 0) {
      // The centroid of a quarter fan sits on its quarter's diagonal.
      const Vector2 dir = glm::normalize(k.centroid - Vector2(50, 50));
      const Vector2 got = glm::normalize(cov.centroid - Vector2(50, 50));
      EXPECT_NEAR(glm::dot(dir, got), 1, 1e-3) << k.amount << " origin " << k.origin;
    }
  }
}

TEST(UiDrawList, LinearFillsCutFromTheirOriginAndMapTheirPictureCoordinates) {
  UiImageCommand c = unitSquare();
  c.fillMethod = Image::FillMethod::Horizontal;
  c.fillAmount = 0.3f;
  c.fillOrigin = 1;  // from the right
  auto tris = UiDrawList::Triangles(c);
  ASSERT_EQ(tris.size(), 6u);
  float minX = 1e9;
  for (const auto& v : tris) minX = std::min(minX, v.position.x);
  EXPECT_NEAR(minX, 70, 1e-3);
  EXPECT_NEAR(coverage(tris).area, 3000, 1e-2);

  c.fillMethod = Image::FillMethod::Vertical;
  c.fillOrigin = 0;  // from the bottom: window y from 70 to 100, picture v from 0.7 to 1
  for (const auto& v : UiDrawList::Triangles(c)) {
    EXPECT_GE(v.position.y, 70 - 1e-3);
    EXPECT_NEAR(v.uv.y, v.position.y / 100, 1e-5);
  }
  c.filled = false;
  EXPECT_NEAR(coverage(UiDrawList::Triangles(c)).area, 10000, 1e-2);
}
