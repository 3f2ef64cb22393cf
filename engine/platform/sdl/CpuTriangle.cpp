#include "engine/platform/sdl/CpuTriangle.h"

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/platform/sdl/CpuRaster.h"

namespace {
// In every 16-bit lane: x / 255 rounded to nearest, for x ≤ 65025.
inline __m128i div255(__m128i x) {
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// A pixel's channels R, G, B, A in the low four 16-bit lanes.
inline __m128i unpack(std::uint32_t p) {
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(p)), _mm_setzero_si128());
}

inline std::uint32_t pack(__m128i x) {
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(x, x))) | 0xFF000000u;
}

inline __m128i alphaOf(__m128i s) {
  return _mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3));
}

// Source `s` (straight alpha) onto pixel `d` as the blend mode says.
inline std::uint32_t blendPixel(SDL_BlendMode blend, __m128i s, std::uint32_t d) {
  if (blend == SDL_BLENDMODE_NONE) return pack(s);
  const __m128i a = alphaOf(s);
  if (blend == SDL_BLENDMODE_ADD)
    return pack(_mm_adds_epu16(unpack(d), div255(_mm_mullo_epi16(s, a))));
  const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return pack(div255(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(unpack(d), ia))));
}

inline int floorOf(float v) {
  const int i = static_cast<int>(v);
  return v < static_cast<float>(i) ? i - 1 : i;
}

std::uint32_t abgrOf(SDL_Color c) {
  return static_cast<std::uint32_t>(c.a) << 24 | static_cast<std::uint32_t>(c.b) << 16 |
         static_cast<std::uint32_t>(c.g) << 8 | c.r;
}

// Texel coordinates in 16.16 fixed point (texel centres at whole numbers).
using Fixed = std::int64_t;
constexpr float kOne = 65536.0f;

// Rounded to nearest as llrint() does, without its call.
inline Fixed toFixed(float v) {
  return _mm_cvtss_si64(_mm_set_ss(v));
}

// The texel of `image` at u, v, filtered linearly between its four neighbours with 8-bit
// weights, edges clamped; false when all four are transparent.
inline bool sample(const CpuImage& image, Fixed u, Fixed v, __m128i& out) {
  const int w = image.width(), h = image.height();
  // Past the last texel both neighbours are the last one.
  const int iu = static_cast<int>(std::clamp<Fixed>(u >> 16, -1, w - 1));
  const int iv = static_cast<int>(std::clamp<Fixed>(v >> 16, -1, h - 1));
  const int wu = static_cast<int>(u >> 8) & 255, wv = static_cast<int>(v >> 8) & 255;
  const int u0 = std::max(iu, 0), u1 = std::min(iu + 1, w - 1);
  const std::uint32_t* r0 = image.texels() + static_cast<size_t>(std::max(iv, 0)) * w;
  const std::uint32_t* r1 = image.texels() + static_cast<size_t>(std::min(iv + 1, h - 1)) * w;
  const std::uint32_t t00 = r0[u0], t10 = r0[u1], t01 = r1[u0], t11 = r1[u1];
  if (((t00 | t10 | t01 | t11) >> 24) == 0) return false;
  const __m128i zero = _mm_setzero_si128();
  const __m128i top =
      _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(t00)),
                                           _mm_cvtsi32_si128(static_cast<int>(t10))),
                        zero);
  const __m128i bottom =
      _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(t01)),
                                           _mm_cvtsi32_si128(static_cast<int>(t11))),
                        zero);
  const __m128i column = _mm_srli_epi16(
      _mm_add_epi16(_mm_mullo_epi16(top, _mm_set1_epi16(static_cast<short>(256 - wv))),
                    _mm_mullo_epi16(bottom, _mm_set1_epi16(static_cast<short>(wv)))),
      8);
  out = _mm_srli_epi16(
      _mm_add_epi16(
          _mm_mullo_epi16(column, _mm_set1_epi16(static_cast<short>(256 - wu))),
          _mm_mullo_epi16(_mm_srli_si128(column, 8), _mm_set1_epi16(static_cast<short>(wu)))),
      8);
  return true;
}

// The alpha of a white image at u, v, filtered as sample() does.
inline int sampleAlpha(const CpuImage& image, const std::uint8_t* alpha, Fixed u, Fixed v) {
  int iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
  // Off the image and its border (rare: a triangle's corners lie on the image), the edge.
  if (static_cast<unsigned>(iu + 1) > static_cast<unsigned>(image.width()) ||
      static_cast<unsigned>(iv + 1) > static_cast<unsigned>(image.height())) {
    iu = static_cast<int>(std::clamp<Fixed>(u >> 16, -1, image.width() - 1));
    iv = static_cast<int>(std::clamp<Fixed>(v >> 16, -1, image.height() - 1));
  }
  const int wu = static_cast<int>(u >> 8) & 255, wv = static_cast<int>(v >> 8) & 255;
  const int stride = image.alphaStride();
  // Texel (iu, iv) and its right neighbour, then the row below.
  const std::uint8_t* at = alpha + static_cast<ptrdiff_t>(iv + 1) * stride + iu + 1;
  const int left = at[0] * (256 - wv) + at[stride] * wv;
  const int right = at[1] * (256 - wv) + at[stride + 1] * wv;
  return (left * (256 - wu) + right * wu) >> 16;
}

// Colour `pair` (the same source twice, straight alpha in 16-bit lanes) onto two pixels at
// `p`, with alphas a0 and a1 (0..255) in place of its own.
inline void blendPair(std::uint32_t* p, SDL_BlendMode blend, __m128i pair, int a0, int a1) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i a = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(a0)),
                                       _mm_set1_epi16(static_cast<short>(a1)));
  const __m128i d = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
  const __m128i share = div255(_mm_mullo_epi16(pair, a));
  __m128i out;
  if (blend == SDL_BLENDMODE_ADD)
    out = _mm_adds_epu16(d, share);
  else
    out = div255(_mm_add_epi16(_mm_mullo_epi16(pair, a),
                               _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))));
  out = _mm_or_si128(_mm_packus_epi16(out, out), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), out);
}

// Pixels x0..x1 of `row` tinted by a flat colour through a white image's alpha.
void paintWhiteSpan(std::uint32_t* row, int x0, int x1, const CpuImage& image, Fixed u, Fixed v,
                    Fixed du, Fixed dv, SDL_BlendMode blend, SDL_Color color) {
  const std::uint8_t* alpha = image.whiteAlpha();
  const __m128i c = unpack(abgrOf(color));
  const __m128i pair = _mm_unpacklo_epi64(c, c);
  const int ca = color.a;
  const auto tinted = [ca](int coverage) { return (coverage * ca + 128) * 257 >> 16; };
  int x = x0;
  for (; x + 1 < x1; x += 2) {
    const int a0 = sampleAlpha(image, alpha, u, v);
    const int a1 = sampleAlpha(image, alpha, u + du, v + dv);
    u += 2 * du;
    v += 2 * dv;
    if ((a0 | a1) != 0) blendPair(row + x, blend, pair, tinted(a0), tinted(a1));
  }
  if (x < x1) {
    const int a0 = tinted(sampleAlpha(image, alpha, u, v));
    if (a0 != 0) row[x] = blendPixel(blend, _mm_insert_epi16(c, a0, 3), row[x]);
  }
}

// A flat colour through a radial white image's profile: what every row of one triangle shares.
struct RadialSpan {
  const std::uint8_t* profile;
  // Texel coordinates (16.16) to half widths from the centre.
  __m128 scaleU, scaleV, centreU, centreV;
  __m128i pair, alpha;
  SDL_BlendMode blend;

  RadialSpan(const CpuImage& image, SDL_BlendMode mode, SDL_Color color)
      : profile(image.radialAlpha()), blend(mode) {
    const float su = 2.0f / (kOne * static_cast<float>(image.width()));
    const float sv = 2.0f / (kOne * static_cast<float>(image.height()));
    scaleU = _mm_set1_ps(su);
    scaleV = _mm_set1_ps(sv);
    centreU = _mm_set1_ps(static_cast<float>(image.width() - 1) * 0.5f * kOne * su);
    centreV = _mm_set1_ps(static_cast<float>(image.height() - 1) * 0.5f * kOne * sv);
    const __m128i c = unpack(abgrOf(color));
    pair = _mm_unpacklo_epi64(c, c);
    alpha = _mm_set1_epi16(color.a);
  }

  // Pixels x0..x1 of `row`, four at a time; false (nothing painted) when the span's
  // coordinates are too far out for 32 bits.
  bool paint(std::uint32_t* row, int x0, int x1, Fixed u, Fixed v, Fixed du, Fixed dv) const {
    constexpr Fixed kFar = Fixed{1} << 30;
    const Fixed n = x1 - x0;
    const auto fits = [&](Fixed p, Fixed d) {
      return std::abs(p) < kFar && std::abs(p + d * n) < kFar && std::abs(d) < kFar / 8;
    };
    if (!fits(u, du) || !fits(v, dv)) return false;
    const __m128 entries = _mm_set1_ps(CpuImage::kRadialSteps * 0.5f);
    const __m128 last = _mm_set1_ps(CpuImage::kRadialSteps - 1);
    // Each pixel's coordinates are the fixed-point ones stepped exactly, as everywhere else, so
    // a pixel comes out the same whatever span it is painted in.
    const auto lanes4 = [](Fixed p, Fixed d) {
      const int p0 = static_cast<int>(p), d0 = static_cast<int>(d);
      return _mm_set_epi32(p0 + 3 * d0, p0 + 2 * d0, p0 + d0, p0);
    };
    __m128i uu = lanes4(u, du), vv = lanes4(v, dv);
    const __m128i du4 = _mm_set1_epi32(static_cast<int>(4 * du));
    const __m128i dv4 = _mm_set1_epi32(static_cast<int>(4 * dv));
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i full = _mm_set1_epi16(255);
    alignas(16) int at[4];
    alignas(16) std::int16_t tinted[8];
    for (int x = x0; x < x1; x += 4) {
      const __m128 offU = _mm_sub_ps(_mm_mul_ps(_mm_cvtepi32_ps(uu), scaleU), centreU);
      const __m128 offV = _mm_sub_ps(_mm_mul_ps(_mm_cvtepi32_ps(vv), scaleV), centreV);
      const __m128 d2 =
          _mm_mul_ps(_mm_add_ps(_mm_mul_ps(offU, offU), _mm_mul_ps(offV, offV)), entries);
      _mm_store_si128(reinterpret_cast<__m128i*>(at), _mm_cvttps_epi32(_mm_min_ps(d2, last)));
      uu = _mm_add_epi32(uu, du4);
      vv = _mm_add_epi32(vv, dv4);
      // The four coverages tinted by the colour's alpha at once, in 16-bit lanes.
      const __m128i coverage = _mm_setr_epi16(profile[at[0]], profile[at[1]], profile[at[2]],
                                              profile[at[3]], 0, 0, 0, 0);
      const __m128i a = div255(_mm_mullo_epi16(coverage, alpha));
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(a, zero)) == 0xFFFF) continue;
      if (x + 4 > x1) {
        _mm_store_si128(reinterpret_cast<__m128i*>(tinted), a);
        for (int k = 0; x + k < x1; ++k)
          if (tinted[k] != 0)
            row[x + k] = blendPixel(blend, _mm_insert_epi16(pair, tinted[k], 3), row[x + k]);
        break;
      }
      // Each pixel's alpha in its four channels' lanes: pixels 0-1, then 2-3.
      const __m128i spread = _mm_unpacklo_epi16(a, a);
      const __m128i a01 = _mm_unpacklo_epi32(spread, spread);
      const __m128i a23 = _mm_unpackhi_epi32(spread, spread);
      __m128i* p = reinterpret_cast<__m128i*>(row + x);
      const __m128i d = _mm_loadu_si128(p);
      const __m128i d01 = _mm_unpacklo_epi8(d, zero), d23 = _mm_unpackhi_epi8(d, zero);
      __m128i out01, out23;
      if (blend == SDL_BLENDMODE_ADD) {
        out01 = _mm_adds_epu16(d01, div255(_mm_mullo_epi16(pair, a01)));
        out23 = _mm_adds_epu16(d23, div255(_mm_mullo_epi16(pair, a23)));
      } else {
        out01 = div255(_mm_add_epi16(_mm_mullo_epi16(pair, a01),
                                     _mm_mullo_epi16(d01, _mm_sub_epi16(full, a01))));
        out23 = div255(_mm_add_epi16(_mm_mullo_epi16(pair, a23),
                                     _mm_mullo_epi16(d23, _mm_sub_epi16(full, a23))));
      }
      _mm_storeu_si128(p, _mm_or_si128(_mm_packus_epi16(out01, out23), opaque));
    }
    return true;
  }
};

// A flat colour over a run of pixels, four at a time.
void blendFlat(std::uint32_t* p, int n, SDL_BlendMode blend, SDL_Color color) {
  const std::uint32_t solid = abgrOf(color) | 0xFF000000u;
  if (blend == SDL_BLENDMODE_NONE || (blend == SDL_BLENDMODE_BLEND && color.a == 255)) {
    const __m128i solid4 = _mm_set1_epi32(static_cast<int>(solid));
    int i = 0;
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), solid4);
    for (; i < n; ++i) p[i] = solid;
    return;
  }
  if (color.a == 0) return;
  const __m128i s = unpack(abgrOf(color));
  const __m128i a = alphaOf(s);
  const __m128i zero = _mm_setzero_si128();
  if (blend == SDL_BLENDMODE_ADD) {
    const std::uint32_t addend = pack(div255(_mm_mullo_epi16(s, a))) & 0x00FFFFFFu;
    const __m128i add4 = _mm_set1_epi32(static_cast<int>(addend));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
      __m128i* at = reinterpret_cast<__m128i*>(p + i);
      _mm_storeu_si128(at, _mm_adds_epu8(_mm_loadu_si128(at), add4));
    }
    for (; i < n; ++i)
      p[i] = static_cast<std::uint32_t>(
          _mm_cvtsi128_si32(_mm_adds_epu8(_mm_cvtsi32_si128(static_cast<int>(p[i])), add4)));
    return;
  }
  // Both pixels of a half at once: the source's share is the same for every pixel.
  const __m128i share = _mm_unpacklo_epi64(_mm_mullo_epi16(s, a), _mm_mullo_epi16(s, a));
  const __m128i keep = _mm_set1_epi16(static_cast<short>(255 - color.a));
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const auto mix = [&](__m128i d) {
    return div255(_mm_add_epi16(share, _mm_mullo_epi16(d, keep)));
  };
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i* at = reinterpret_cast<__m128i*>(p + i);
    const __m128i d = _mm_loadu_si128(at);
    const __m128i out =
        _mm_packus_epi16(mix(_mm_unpacklo_epi8(d, zero)), mix(_mm_unpackhi_epi8(d, zero)));
    _mm_storeu_si128(at, _mm_or_si128(out, opaque));
  }
  for (; i < n; ++i) p[i] = blendPixel(SDL_BLENDMODE_BLEND, s, p[i]);
}

// Channels R, G, B, A of a colour, each a plane over the screen.
struct ColorPlanes {
  __m128 base, dx, dy;
};

struct Setup {
  float ax, ay;
  ColorPlanes color;
  float u, udx, udy, v, vdx, vdy;
};

// The plane through the corners' values va, vb, vc: its slopes along x and y.
inline void slopes(const Setup& s, const SDL_Vertex* b, const SDL_Vertex* c, float cross, float va,
                   float vb, float vc, float& dx, float& dy) {
  const float bx = b->position.x - s.ax, by = b->position.y - s.ay;
  const float cx = c->position.x - s.ax, cy = c->position.y - s.ay;
  dx = ((vb - va) * cy - (vc - va) * by) / cross;
  dy = ((vc - va) * bx - (vb - va) * cx) / cross;
}

inline __m128 lanes(SDL_Color c) {
  return _mm_set_ps(c.a, c.b, c.g, c.r);
}

// The colour at a pixel centre, clamped to bytes, in the low four 16-bit lanes.
inline __m128i colorAt(const __m128 rowBase, const __m128 dx, float xc) {
  const __m128i v = _mm_cvtps_epi32(_mm_add_ps(rowBase, _mm_mul_ps(dx, _mm_set1_ps(xc))));
  const __m128i w = _mm_packs_epi32(v, v);
  return _mm_min_epi16(_mm_max_epi16(w, _mm_setzero_si128()), _mm_set1_epi16(255));
}

// Of the edge from p to q (p above q): x per row. Computed from the two corners alone, so
// the triangles on either side of an edge find the same x on every row.
inline float slopeOf(const SDL_Vertex* p, const SDL_Vertex* q) {
  return (q->position.x - p->position.x) / (q->position.y - p->position.y);
}

inline float edgeX(const SDL_Vertex* p, float slope, float yc) {
  return p->position.x + (yc - p->position.y) * slope;
}

// The first whole pixel whose centre lies at or past `edge`, within lo..hi.
inline int firstCentreFrom(float edge, int lo, int hi) {
  const float v = edge - 0.5f;
  if (!(v > static_cast<float>(lo))) return lo;
  if (v >= static_cast<float>(hi)) return hi;
  const int i = static_cast<int>(v);
  return v > static_cast<float>(i) ? i + 1 : i;
}

// The first whole row whose centre lies past `edge`, within lo..hi.
inline int firstCentrePast(float edge, int lo, int hi) {
  const float v = edge - 0.5f;
  if (!(v >= static_cast<float>(lo))) return lo;
  if (v >= static_cast<float>(hi)) return hi;
  return static_cast<int>(v) + 1;
}
}  // namespace

void paintTriangle(const CpuTarget& target, const CpuClip& clip, const SDL_Vertex* corners,
                   const CpuImage* image, SDL_BlendMode blend) {
  const SDL_Vertex *a = &corners[0], *b = &corners[1], *c = &corners[2];
  if (b->position.y < a->position.y) std::swap(a, b);
  if (c->position.y < b->position.y) std::swap(b, c);
  if (b->position.y < a->position.y) std::swap(a, b);
  const float ax = a->position.x, ay = a->position.y;
  const float cross =
      (b->position.x - ax) * (c->position.y - ay) - (b->position.y - ay) * (c->position.x - ax);
  if (!(cross != 0) || !std::isfinite(cross)) return;
  // Rows whose centres lie below the top corner and down to the bottom one (included): the
  // window's GL driver, whose rows count from the bottom, takes the same rows.
  const int yStart = firstCentrePast(ay, clip.y0, clip.y1);
  const int yEnd = firstCentrePast(c->position.y, clip.y0, clip.y1);
  if (yStart >= yEnd) return;
  const bool midRight = cross > 0;
  const float midY = b->position.y;

  std::uint32_t ca, cb, cc;
  std::memcpy(&ca, &a->color, 4);
  std::memcpy(&cb, &b->color, 4);
  std::memcpy(&cc, &c->color, 4);
  const bool flat = ca == cb && cb == cc;
  Setup s{ax, ay, {}, 0, 0, 0, 0, 0, 0};
  if (!flat) {
    float d[2][4];
    const auto channel = [](const SDL_Vertex* p, int k) {
      const Uint8 rgba[4] = {p->color.r, p->color.g, p->color.b, p->color.a};
      return static_cast<float>(rgba[k]);
    };
    for (int k = 0; k < 4; ++k)
      slopes(s, b, c, cross, channel(a, k), channel(b, k), channel(c, k), d[0][k], d[1][k]);
    s.color = {lanes(a->color), _mm_loadu_ps(d[0]), _mm_loadu_ps(d[1])};
  }
  if (image) {
    const float w = static_cast<float>(image->width()), h = static_cast<float>(image->height());
    // Texel space: centres at whole numbers.
    const auto tu = [w](const SDL_Vertex* p) { return p->tex_coord.x * w - 0.5f; };
    const auto tv = [h](const SDL_Vertex* p) { return p->tex_coord.y * h - 0.5f; };
    s.u = tu(a);
    s.v = tv(a);
    slopes(s, b, c, cross, s.u, tu(b), tu(c), s.udx, s.udy);
    slopes(s, b, c, cross, s.v, tv(b), tv(c), s.vdx, s.vdy);
  }
  const __m128i flatColor = unpack(abgrOf(a->color));
  // A white image tints to the colour itself: only its alpha needs filtering.
  const bool white = image && image->whiteAlpha() && blend != SDL_BLENDMODE_NONE;
  std::optional<RadialSpan> radial;
  if (white && flat && image->radialAlpha()) radial.emplace(*image, blend, a->color);
  const Fixed du = toFixed(s.udx * kOne), dv = toFixed(s.vdx * kOne);
  // Where the fixed-point steps start on every row: the triangle's own, not the clip's.
  const int xRef = static_cast<int>(
      std::floor(std::clamp(std::min({ax, b->position.x, c->position.x}), -65536.0f, 65536.0f)));

  const float longSlope = slopeOf(a, c);
  const float upperSlope = b->position.y > ay ? slopeOf(a, b) : 0;
  const float lowerSlope = c->position.y > midY ? slopeOf(b, c) : 0;
  const auto paintRow = [&](int y) {
    const float yc = static_cast<float>(y) + 0.5f;
    const float xLong = edgeX(a, longSlope, yc);
    const float xShort = yc < midY ? edgeX(a, upperSlope, yc) : edgeX(b, lowerSlope, yc);
    const int x0 = firstCentreFrom(midRight ? xLong : xShort, clip.x0, clip.x1);
    const int x1 = firstCentreFrom(midRight ? xShort : xLong, clip.x0, clip.x1);
    if (x0 >= x1) return;
    std::uint32_t* row = target.pixels + static_cast<size_t>(y) * target.width;
    const float dy = yc - ay;
    // Values at x = 0 of this row; a pixel's is that plus its centre's x times the x slope.
    const __m128 colorRow =
        _mm_sub_ps(_mm_add_ps(s.color.base, _mm_mul_ps(s.color.dy, _mm_set1_ps(dy))),
                   _mm_mul_ps(s.color.dx, _mm_set1_ps(ax)));
    if (!image) {
      if (flat) {
        blendFlat(row + x0, x1 - x0, blend, a->color);
        return;
      }
      for (int x = x0; x < x1; ++x)
        row[x] =
            blendPixel(blend, colorAt(colorRow, s.color.dx, static_cast<float>(x) + 0.5f), row[x]);
      return;
    }
    // Stepped in fixed point from the triangle's left end, the same whatever the clip.
    const float xc = static_cast<float>(xRef) + 0.5f;
    Fixed u = toFixed((s.u + s.udy * dy + s.udx * (xc - ax)) * kOne),
          v = toFixed((s.v + s.vdy * dy + s.vdx * (xc - ax)) * kOne);
    u += du * (x0 - xRef);
    v += dv * (x0 - xRef);
    if (white && flat) {
      if (!radial || !radial->paint(row, x0, x1, u, v, du, dv))
        paintWhiteSpan(row, x0, x1, *image, u, v, du, dv, blend, a->color);
      return;
    }
    for (int x = x0; x < x1; ++x, u += du, v += dv) {
      __m128i texel = _mm_setzero_si128();
      // Nothing to blend or add where the texture is clear.
      if (!sample(*image, u, v, texel) && blend != SDL_BLENDMODE_NONE) continue;
      const __m128i tint =
          flat ? flatColor : colorAt(colorRow, s.color.dx, static_cast<float>(x) + 0.5f);
      row[x] = blendPixel(blend, div255(_mm_mullo_epi16(texel, tint)), row[x]);
    }
  };
  for (int y = yStart; y < yEnd; ++y) paintRow(y);
}
