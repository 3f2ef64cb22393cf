// The CPU raster paints each pixel of a triangle exactly once, and the same pixel whatever
// the number of threads or the clip: seams between triangles and the board's repainted
// rectangles depend on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/platform/sdl/CpuRaster.h"

namespace {
// Odd sizes, so that bands and spans end part way.
constexpr int kFrameWidth = 97, kFrameHeight = 83;
constexpr SDL_Color kFrameBackground{10, 20, 30, 255};

SDL_Vertex rasterCorner(float x, float y, SDL_Color color, float u = 0, float v = 0) {
  return {{x, y}, color, {u, v}};
}

// 0xAARRGGBB texels of a soft white dot and of a coloured, partly see-through checker.
std::vector<std::uint32_t> softDotTexels(int size) {
  std::vector<std::uint32_t> texels(static_cast<size_t>(size * size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot((x + 0.5f) / size * 2 - 1, (y + 0.5f) / size * 2 - 1);
      const auto a = static_cast<std::uint32_t>(std::fmax(0.0f, 1 - d) * 255);
      texels[static_cast<size_t>(y * size + x)] = a << 24 | 0xFFFFFFu;
    }
  return texels;
}

std::vector<std::uint32_t> checkerTexels(int size) {
  std::vector<std::uint32_t> texels(static_cast<size_t>(size * size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      texels[static_cast<size_t>(y * size + x)] =
          (x + y) % 2 ? 0xC0E03010u : static_cast<std::uint32_t>(0x60u + 20 * x) << 24 | 0x20C0F0u;
  return texels;
}

std::vector<std::uint32_t> rasterPixels(const CpuRaster& raster) {
  return {raster.pixels(), raster.pixels() + static_cast<size_t>(kFrameWidth * kFrameHeight)};
}

int differingPixels(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i] ? 1 : 0;
  return n;
}

// Every kind of triangle: flat and shaded, untextured and textured (white and coloured),
// blended and added, overlapping one another and crossing the frame's edges.
void paintEveryKind(CpuRaster& raster, const CpuImage& dot, const CpuImage& picture) {
  const SDL_Color orange{220, 120, 40, 160}, blue{40, 90, 230, 255}, green{30, 200, 90, 90};
  const SDL_Vertex shaded[3] = {rasterCorner(-10.3f, 5.2f, orange),
                                rasterCorner(80.7f, 12.9f, blue),
                                rasterCorner(30.1f, 95.4f, green)};
  raster.triangles(nullptr, SDL_BLENDMODE_BLEND, shaded, 3);
  const SDL_Vertex glow[6] = {
      rasterCorner(20.4f, 10.6f, orange, 0, 0), rasterCorner(70.2f, 14.1f, orange, 1, 0),
      rasterCorner(66.8f, 62.3f, orange, 1, 1), rasterCorner(20.4f, 10.6f, orange, 0, 0),
      rasterCorner(66.8f, 62.3f, orange, 1, 1), rasterCorner(17.3f, 58.8f, orange, 0, 1)};
  raster.triangles(&dot, SDL_BLENDMODE_ADD, glow, 6);
  const SDL_Vertex tile[6] = {
      rasterCorner(50.5f, 40.2f, blue, -0.2f, 0), rasterCorner(101, 47.7f, green, 1, 0),
      rasterCorner(93.6f, 90, blue, 1, 1.3f),     rasterCorner(50.5f, 40.2f, blue, -0.2f, 0),
      rasterCorner(93.6f, 90, blue, 1, 1.3f),     rasterCorner(45.2f, 81.9f, green, 0, 1)};
  raster.triangles(&picture, SDL_BLENDMODE_BLEND, tile, 6);
  const SDL_Vertex flat[3] = {rasterCorner(5.5f, 70.1f, green), rasterCorner(60.2f, 50.3f, green),
                              rasterCorner(40.9f, 82.6f, green)};
  raster.triangles(nullptr, SDL_BLENDMODE_BLEND, flat, 3);
}
}  // namespace

TEST(CpuRaster, TrianglesSharingEdgesPaintEachPixelOnce) {
  // A half-transparent fan round an off-grid centre: a pixel blended twice along a shared
  // edge would come out brighter, one left out would keep the background.
  constexpr int kSides = 7;
  constexpr float kCx = 48.3f, kCy = 40.7f, kRadius = 30.2f;
  const SDL_Color paint{200, 100, 50, 128};
  SDL_FPoint rim[kSides];
  for (int i = 0; i < kSides; ++i) {
    const float a = 0.1f + 6.2831853f * static_cast<float>(i) / kSides;
    rim[i] = {kCx + kRadius * std::cos(a), kCy + kRadius * std::sin(a)};
  }
  std::vector<SDL_Vertex> fan;
  for (int i = 0; i < kSides; ++i) {
    const SDL_FPoint &p = rim[i], &q = rim[(i + 1) % kSides];
    fan.push_back(rasterCorner(kCx, kCy, paint));
    fan.push_back(rasterCorner(p.x, p.y, paint));
    fan.push_back(rasterCorner(q.x, q.y, paint));
  }
  for (const int threads : {1, 2}) {
    CpuRaster raster(threads);
    raster.begin(kFrameWidth, kFrameHeight);
    raster.fill({0, 0, kFrameWidth, kFrameHeight}, kFrameBackground);
    raster.triangles(nullptr, SDL_BLENDMODE_BLEND, fan.data(), static_cast<int>(fan.size()));
    raster.paint();
    // Blended once, as at the centre; within a step of rounding of the exact mix.
    const std::uint32_t once =
        raster.pixels()[static_cast<int>(kCy) * kFrameWidth + static_cast<int>(kCx)];
    const auto channel = [](std::uint32_t p, int k) {
      return static_cast<int>(p >> (8 * k) & 255);
    };
    const int mix[3] = {paint.r, paint.g, paint.b},
              under[3] = {kFrameBackground.r, kFrameBackground.g, kFrameBackground.b};
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(channel(once, k), (mix[k] * 128 + under[k] * 127) / 255.0, 1.0) << k;
    const std::uint32_t none = 0xFF000000u | 30u << 16 | 20u << 8 | 10u;
    int inside = 0, wrong = 0;
    for (int y = 0; y < kFrameHeight; ++y)
      for (int x = 0; x < kFrameWidth; ++x) {
        // Signed distance of the pixel's centre inside every rim edge.
        float nearest = 1e9f;
        for (int i = 0; i < kSides; ++i) {
          const SDL_FPoint &p = rim[i], &q = rim[(i + 1) % kSides];
          const float cross = (q.x - p.x) * (y + 0.5f - p.y) - (q.y - p.y) * (x + 0.5f - p.x);
          nearest = std::fmin(nearest, cross / std::hypot(q.x - p.x, q.y - p.y));
        }
        // On the rim itself either answer is right.
        if (std::fabs(nearest) < 1e-3f) continue;
        const std::uint32_t pixel = raster.pixels()[y * kFrameWidth + x];
        inside += nearest > 0 ? 1 : 0;
        wrong += pixel != (nearest > 0 ? once : none) ? 1 : 0;
      }
    EXPECT_GT(inside, 2000) << threads << " threads";
    EXPECT_EQ(wrong, 0) << threads << " threads";
  }
}

TEST(CpuRaster, PixelsAreTheSameWhateverTheThreadsOrTheClip) {
  const std::vector<std::uint32_t> dotTexels = softDotTexels(16), tileTexels = checkerTexels(8);
  const CpuImage dot(dotTexels.data(), 16, 16, 16 * 4);
  const CpuImage picture(tileTexels.data(), 8, 8, 8 * 4);
  ASSERT_NE(dot.whiteAlpha(), nullptr);
  ASSERT_EQ(picture.whiteAlpha(), nullptr);

  CpuRaster one(1), three(3);
  one.begin(kFrameWidth, kFrameHeight);
  one.fill({0, 0, kFrameWidth, kFrameHeight}, kFrameBackground);
  paintEveryKind(one, dot, picture);
  one.save();
  one.paint();
  const std::vector<std::uint32_t> whole = rasterPixels(one);
  EXPECT_NE(whole.front(), whole[static_cast<size_t>(40 * kFrameWidth + 45)]);

  three.begin(kFrameWidth, kFrameHeight);
  three.fill({0, 0, kFrameWidth, kFrameHeight}, kFrameBackground);
  paintEveryKind(three, dot, picture);
  three.paint();
  EXPECT_EQ(differingPixels(rasterPixels(three), whole), 0) << "threads changed the picture";

  // As the board's repaints do: the kept picture, then rectangles filled and painted again,
  // every triangle clipped to them.
  for (const SDL_Rect rect : {SDL_Rect{13, 7, 29, 31}, SDL_Rect{40, 38, 57, 45}}) {
    one.begin(kFrameWidth, kFrameHeight);
    one.restore();
    one.clip(&rect);
    one.fill(rect, kFrameBackground);
    paintEveryKind(one, dot, picture);
    one.clip(nullptr);
    one.paint();
    EXPECT_EQ(differingPixels(rasterPixels(one), whole), 0)
        << "repainting " << rect.x << "," << rect.y;
  }
}

TEST(CpuRaster, AFrameRecordedWhileTheLastOnePaintsChangesNeitherPicture) {
  const std::vector<std::uint32_t> dotTexels = softDotTexels(16), tileTexels = checkerTexels(8);
  const CpuImage dot(dotTexels.data(), 16, 16, 16 * 4);
  const CpuImage picture(tileTexels.data(), 8, 8, 8 * 4);
  const auto first = [&](CpuRaster& raster) {
    raster.begin(kFrameWidth, kFrameHeight);
    raster.fill({0, 0, kFrameWidth, kFrameHeight}, kFrameBackground);
    paintEveryKind(raster, dot, picture);
  };
  // The next frame covers the first one's triangles with others: painted into the first, or
  // over the commands it still paints from, it would show.
  const auto second = [&](CpuRaster& raster) {
    raster.begin(kFrameWidth, kFrameHeight);
    raster.fill({0, 0, kFrameWidth, kFrameHeight}, SDL_Color{200, 10, 10, 255});
    const SDL_Vertex cover[3] = {rasterCorner(0, 0, SDL_Color{5, 5, 250, 255}),
                                 rasterCorner(200, 0, SDL_Color{5, 5, 250, 255}),
                                 rasterCorner(0, 200, SDL_Color{5, 5, 250, 255})};
    raster.triangles(nullptr, SDL_BLENDMODE_BLEND, cover, 3);
  };
  CpuRaster alone(2);
  first(alone);
  alone.paint();
  const std::vector<std::uint32_t> firstAlone = rasterPixels(alone);
  second(alone);
  alone.paint();
  const std::vector<std::uint32_t> secondAlone = rasterPixels(alone);

  CpuRaster raster(2);
  std::vector<std::uint32_t> out(static_cast<size_t>(kFrameWidth * kFrameHeight));
  first(raster);
  raster.startPaintInto(out.data(), kFrameWidth * 4, {});
  second(raster);
  raster.wait();
  EXPECT_EQ(differingPixels(rasterPixels(raster), firstAlone), 0) << "the frame painting changed";
  raster.paint();
  EXPECT_EQ(differingPixels(rasterPixels(raster), secondAlone), 0) << "the next frame changed";
}

TEST(CpuRaster, ARadialDotPaintsAsItsFilteredTexelsWhateverTheClip) {
  constexpr int kSize = 32;
  const std::vector<std::uint32_t> texels = softDotTexels(kSize);
  const CpuImage filtered(texels.data(), kSize, kSize, kSize * 4);
  CpuImage radial(texels.data(), kSize, kSize, kSize * 4);
  radial.setRadial([](float d) { return std::fmax(0.0f, 1 - d); });
  ASSERT_NE(radial.radialAlpha(), nullptr);
  ASSERT_EQ(filtered.radialAlpha(), nullptr);
  // A slanted quad larger than the picture (texels spread out) and a small one (squeezed),
  // one added and one blended, with spans of every length modulo four.
  const SDL_Color glow{250, 180, 60, 200};
  const SDL_Vertex big[6] = {
      rasterCorner(3.3f, 9.1f, glow, 0, 0),   rasterCorner(71.6f, 2.4f, glow, 1, 0),
      rasterCorner(88.2f, 70.7f, glow, 1, 1), rasterCorner(3.3f, 9.1f, glow, 0, 0),
      rasterCorner(88.2f, 70.7f, glow, 1, 1), rasterCorner(12.9f, 80.5f, glow, 0, 1)};
  const SDL_Vertex small[6] = {
      rasterCorner(60.2f, 50.7f, glow, 0, 0), rasterCorner(75.1f, 51.3f, glow, 1, 0),
      rasterCorner(74.6f, 64.9f, glow, 1, 1), rasterCorner(60.2f, 50.7f, glow, 0, 0),
      rasterCorner(74.6f, 64.9f, glow, 1, 1), rasterCorner(59.8f, 65.2f, glow, 0, 1)};
  const auto paint = [&](CpuRaster& raster, const CpuImage& dot) {
    raster.triangles(&dot, SDL_BLENDMODE_ADD, big, 6);
    raster.triangles(&dot, SDL_BLENDMODE_BLEND, small, 6);
  };
  CpuRaster raster(2);
  const auto frame = [&](const CpuImage& dot) {
    raster.begin(kFrameWidth, kFrameHeight);
    raster.fill({0, 0, kFrameWidth, kFrameHeight}, kFrameBackground);
    paint(raster, dot);
    raster.save();
    raster.paint();
    return rasterPixels(raster);
  };
  const std::vector<std::uint32_t> expected = frame(filtered);
  const std::vector<std::uint32_t> painted = frame(radial);
  int lit = 0, worst = 0;
  for (size_t i = 0; i < painted.size(); ++i) {
    lit += painted[i] != expected.front() ? 1 : 0;
    for (int k = 0; k < 24; k += 8)
      worst = std::max(worst, std::abs(static_cast<int>(painted[i] >> k & 255) -
                                       static_cast<int>(expected[i] >> k & 255)));
  }
  EXPECT_GT(lit, 2500);
  // Filtering rounds off the dot's peak and keeps its edge texels' alpha past the edge (up to
  // 6 here); half a texel's shift of the centre strays twice as far.
  EXPECT_LE(worst, 8) << "the profile strays from the filtered texels";

  for (const SDL_Rect rect : {SDL_Rect{5, 3, 31, 29}, SDL_Rect{58, 49, 13, 18}}) {
    raster.begin(kFrameWidth, kFrameHeight);
    raster.restore();
    raster.clip(&rect);
    raster.fill(rect, kFrameBackground);
    paint(raster, radial);
    raster.clip(nullptr);
    raster.paint();
    EXPECT_EQ(differingPixels(rasterPixels(raster), painted), 0)
        << "repainting " << rect.x << "," << rect.y;
  }
}
