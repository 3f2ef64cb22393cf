/*
 * Draws the game's pictures in code from a resource path, with no source images. A path is first
 * looked up in a table of recipes; one that is not there falls back, by its folder, to a coloured
 * ball or to a framed glyph. The helpers build signed-distance shapes and paint them in layers,
 * glow first and then body and outline, because each paint call blends over what is already on the
 * canvas. Colours and glyphs that are not fixed come from hashes of the name, so changing a hash
 * changes the look of those icons.
 */
#include "tools/assetgen/ArtRecipes.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "scene/SkinColors.h"

namespace {
using Shape = Picture::Shape;

const Rgba kCyan = rgb(40, 240, 255);
const Rgba kMagenta = rgb(255, 60, 200);
const Rgba kGold = rgb(255, 210, 60);
const Rgba kGreen = rgb(80, 255, 140);
const Rgba kGrey = rgb(120, 130, 150);
const Rgba kGlass = rgb(16, 18, 40, 0.92f);

// Replaces the alpha instead of scaling it, so the result does not depend on how see-through the
// given colour was.
Rgba withAlpha(Rgba c, float a) {
  return {c.r, c.g, c.b, a};
}

// A hue from a name, so generated icons differ but stay stable between builds.
Rgba hueOf(const std::string& name) {
  unsigned h = 2166136261u;
  // The cast keeps bytes above 127 from being sign-extended where char is signed, which would give
  // other hues on other platforms. The product wraps on overflow, as this FNV-1a hash expects.
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // The hue runs from 0 up to just under 6, one unit for each sixth of the colour wheel, and x is
  // the channel that rises or falls within that sixth. For the name "a", h % 360 is 340, so hue is
  // 5.67, i is 5 and x is 0.33.
  const float hue = static_cast<float>(h % 360) / 60.0f;
  const float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
  const float r[] = {1, x, 0, 0, x, 1}, g[] = {x, 1, 1, x, 0, 0}, b[] = {0, 0, x, 1, 1, x};
  const int i = static_cast<int>(hue) % 6;
  // Lifts each channel to at least 0.25 so that no hue gets too dark for the dark panels. The name
  // "a" ends as about (1, 0.25, 0.5).
  return {0.25f + 0.75f * r[i], 0.25f + 0.75f * g[i], 0.25f + 0.75f * b[i], 1};
}

// A skin icon "buttle<id>" takes the colour of that skin's balls on the board; other names a
// colour of their own.
Rgba skinColor(const std::string& name) {
  // The name must end in one unbroken run of digits: "buttle12" gives 12, while "a1b2" has a
  // letter after its first digit and takes a hashed hue.
  const size_t digits = name.find_first_of("0123456789");
  if (digits == std::string::npos ||
      name.find_first_not_of("0123456789", digits) != std::string::npos)
    return hueOf(name);
  const size_t id = std::stoul(name.substr(digits));
  // An id past the end of the colour table also falls back to the hashed hue, so a skin without a
  // ball colour still gets an icon.
  if (id >= SkinColors::kColors.size()) return hueOf(name);
  const std::string_view hex = SkinColors::kColors[id];
  // Reads two hex digits from the given position, so an entry has to be six digits with no prefix:
  // "ff8000" gives 255, 128, 0.
  const auto channel = [&](size_t at) {
    return std::stoi(std::string(hex.substr(at, 2)), nullptr, 16);
  };
  return rgb(channel(0), channel(2), channel(4));
}

// The halo is four times as wide as the line and goes down first; the stroke then covers its inner
// rim and stays crisp.
void neon(Picture& p, const Shape& s, Rgba color, float line) {
  p.glow(s, line * 4, withAlpha(color, 0.6f));
  p.stroke(s, line, color);
}

Picture panel(int w, int h, Rgba edge) {
  Picture p(w, h);
  // All measures follow the shorter side, so wide and tall panels keep the same look. A 160 by 160
  // panel gets a 12.8 pixel margin, 25.6 pixel corners and a 4.8 pixel line; the line never gets
  // thinner than 2 pixels.
  const float m = std::min(w, h) * 0.08f;
  const Shape s = Picture::roundedRect(m, m, w - 2 * m, h - 2 * m, std::min(w, h) * 0.16f);
  p.gradient(s, rgb(30, 32, 70, 0.95f), kGlass);
  neon(p, s, edge, std::max(2.0f, std::min(w, h) * 0.03f));
  return p;
}

Picture starIcon(bool full) {
  Picture p(96, 96);
  // The centre lies slightly below the middle because a five-pointed star reaches 40 pixels up but
  // only about 32 down. It covers y from 10 to about 82 of the 96.
  const Shape s = Picture::star(48, 50, 40, 17, 5);
  if (full) {
    p.glow(s, 14, withAlpha(kGold, 0.7f));
    p.gradient(s, rgb(255, 240, 140), rgb(255, 160, 20));
  } else {
    p.fill(s, rgb(40, 40, 70, 0.8f));
    p.stroke(s, 3, kGrey);
  }
  return p;
}

Picture diamond(int size, Rgba color) {
  Picture p(size, size);
  const float c = size / 2.0f, r = size * 0.38f;
  // The outline runs from the left corner over the flat top to the right corner and down to the
  // tip. The second polygon below leaves out the top, so its upper side draws the facet line
  // across the stone.
  const Shape s = Picture::polygon({c - r, c - r * 0.3f, c - r * 0.5f, c - r * 0.8f, c + r * 0.5f,
                                    c - r * 0.8f, c + r, c - r * 0.3f, c, c + r});
  p.glow(s, size * 0.12f, withAlpha(color, 0.7f));
  p.gradient(s, rgb(220, 255, 255), color);
  p.stroke(Picture::polygon({c - r, c - r * 0.3f, c + r, c - r * 0.3f, c, c + r}), 2,
           rgb(255, 255, 255, 0.7f));
  return p;
}

Picture lock(int size) {
  Picture p(size, size);
  // The lock is laid out on a grid of 100 units and scaled by u, so the 80 and 140 pixel versions
  // have the same proportions.
  const float u = size / 100.0f;
  const Shape body = Picture::roundedRect(24 * u, 44 * u, 52 * u, 42 * u, 8 * u);
  const Shape shackle = Picture::subtract(Picture::circle(50 * u, 44 * u, 20 * u),
                                          Picture::circle(50 * u, 44 * u, 12 * u));
  // With a corner radius of 0 this is a plain rectangle from y = 44 units down to below the
  // canvas. Subtracting it cuts the ring to its upper half, an arch that meets the top of the
  // body.
  const Shape lower = Picture::roundedRect(0, 44 * u, 100 * u, 60 * u, 0);
  const Shape s = Picture::unite(body, Picture::subtract(shackle, lower));
  p.glow(s, 10 * u, withAlpha(kGrey, 0.5f));
  p.fill(s, rgb(170, 180, 200));
  p.fill(Picture::circle(50 * u, 62 * u, 6 * u), rgb(40, 40, 60));
  return p;
}

Picture video(int size) {
  Picture p = panel(size, size, kMagenta);
  const float c = size / 2.0f, r = size * 0.2f;
  const Shape tri = Picture::polygon({c - r * 0.7f, c - r, c - r * 0.7f, c + r, c + r, c});
  p.glow(tri, size * 0.08f, withAlpha(kMagenta, 0.7f));
  p.fill(tri, rgb(255, 230, 250));
  return p;
}

Picture ball(int size, Rgba color) {
  Picture p(size, size);
  const float c = size / 2.0f;
  const Shape s = Picture::circle(c, c, size * 0.34f);
  p.glow(s, size * 0.14f, withAlpha(color, 0.8f));
  // Shades from a tint mixed with white to half the colour. The gradient spans the whole canvas
  // while the ball covers only 16% to 84% of its height, so neither end colour is reached on the
  // ball.
  p.gradient(s, {0.6f + 0.4f * color.r, 0.6f + 0.4f * color.g, 0.6f + 0.4f * color.b, 1},
             {color.r * 0.5f, color.g * 0.5f, color.b * 0.5f, 1});
  p.fill(Picture::circle(c - size * 0.1f, c - size * 0.12f, size * 0.08f),
         rgb(255, 255, 255, 0.8f));
  return p;
}

// A generic prop or map icon: a framed glyph made of simple shapes, chosen by the name.
Picture genericIcon(const std::string& name, int size) {
  const Rgba color = hueOf(name);
  Picture p = panel(size, size, color);
  const float c = size / 2.0f, r = size * 0.22f;
  // A second hash, separate from the hue, so icons of similar colour can still differ in symbol.
  // For the name "a" it is 97, and 97 % 4 = 1 picks the ring.
  unsigned pick = 0;
  for (char ch : name) pick = pick * 31 + static_cast<unsigned char>(ch);
  Shape glyph;
  switch (pick % 4) {
    case 0:
      glyph = Picture::star(c, c, r * 1.2f, r * 0.5f, 4);
      break;
    case 1:
      glyph = Picture::subtract(Picture::circle(c, c, r), Picture::circle(c, c, r * 0.55f));
      break;
    case 2:
      glyph = Picture::polygon({c, c - r * 1.2f, c + r, c, c, c + r * 1.2f, c - r, c});
      break;
    // Takes the remaining value, 3, and draws a plus sign from two bars. Each branch has to set
    // the glyph, because calling an empty std::function throws.
    default:
      glyph = Picture::unite(
          Picture::roundedRect(c - r * 1.1f, c - r * 0.25f, r * 2.2f, r * 0.5f, r * 0.2f),
          Picture::roundedRect(c - r * 0.25f, c - r * 1.1f, r * 0.5f, r * 2.2f, r * 0.2f));
  }
  p.glow(glyph, size * 0.06f, withAlpha(color, 0.8f));
  p.fill(glyph, {0.75f + 0.25f * color.r, 0.75f + 0.25f * color.g, 0.75f + 0.25f * color.b, 1});
  return p;
}

Picture button(int w, int h, Rgba edge, Rgba top, Rgba bottom) {
  Picture p(w, h);
  // The 6 pixel inset leaves room for the glow, and a radius of half the inner height makes round
  // ends: 240 by 96 gives a 228 by 84 body with radius 42. The width must not be less than the
  // height, or the radius would exceed half the width.
  const Shape s = Picture::roundedRect(6, 6, w - 12, h - 12, (h - 12) * 0.5f);
  p.glow(s, 10, withAlpha(edge, 0.5f));
  p.gradient(s, top, bottom);
  p.stroke(s, 3, edge);
  return p;
}

Picture levelNode(Rgba edge, bool bright) {
  Picture p(128, 128);
  // A radius of 46 leaves 18 pixels between the disc and the nearest border, where even the 22
  // pixel halo has faded to under a tenth.
  const Shape s = Picture::circle(64, 64, 46);
  p.glow(s, bright ? 22 : 12, withAlpha(edge, bright ? 0.9f : 0.5f));
  p.gradient(s, rgb(36, 40, 90), rgb(12, 14, 36));
  p.stroke(s, bright ? 6 : 4, edge);
  return p;
}

Picture solid(Rgba color) {
  Picture p(8, 8);
  // A constant distance of -10 means deep inside everywhere, so each pixel gets full coverage and
  // no edge is softened.
  p.fill([](float, float) { return -10.0f; }, color);
  return p;
}

// One repeat of the aim strip: a bright dash with a soft glow across the strip.
Picture aimDash() {
  Picture p(32, 64);
  // The dash fills y from 6 to 46 of the 64, so stacked repeats have a gap of 18 + 6 = 24 pixels
  // between dashes.
  const Shape dash = Picture::roundedRect(9, 6, 14, 40, 7);
  p.glow(dash, 10, rgb(255, 255, 255, 0.7f));
  p.fill(dash, rgb(255, 255, 255));
  return p;
}

// The boot cover's mark: a row of glowing bricks over a ball (no words, one for every language).
Picture logo() {
  Picture p(600, 300);
  const Rgba colors[] = {kMagenta, kGold, kGreen, kCyan};
  for (int i = 0; i < 4; ++i) {
    // The bricks start at x = 60, 185, 310 and 435, with gaps of 20 pixels. The last ends at 540,
    // which leaves 60 free on both sides of the 600.
    const Shape brick = Picture::roundedRect(60 + 125.0f * i, 50, 105, 70, 14);
    p.glow(brick, 14, withAlpha(colors[i], 0.7f));
    p.fill(brick, colors[i]);
  }
  const Shape shot = Picture::circle(300, 225, 38);
  p.glow(shot, 18, withAlpha(kCyan, 0.8f));
  p.fill(shot, rgb(235, 250, 255));
  return p;
}

using Recipe = std::function<Picture()>;

// The table is built on the first call and kept for the rest of the run, so the returned reference
// stays valid. It holds functions, not pictures: each lookup draws anew. Keys are whole paths
// without a file extension and must match exactly.
const std::map<std::string, Recipe>& recipes() {
  static const std::map<std::string, Recipe> table = {
      {"UI/image/gameui/xxing", [] { return starIcon(true); }},
      {"UI/image/gameui/xxing1", [] { return starIcon(false); }},
      {"UI/image/gameui/shipin", [] { return video(96); }},
      {"UI/image/gameui/k", [] { return panel(160, 160, kCyan); }},
      {"UI/image/gameui/k1", [] { return panel(160, 160, kCyan); }},
      {"UI/image/gameui/k2", [] { return panel(160, 160, kMagenta); }},
      {"UI/image/gameui/k3", [] { return panel(160, 160, kGold); }},
      {"UI/image/gameui/k4", [] { return panel(160, 160, kGreen); }},
      {"UI/image/gameui/k5", [] { return panel(160, 160, kGrey); }},
      {"UI/image/mainui/gk", [] { return levelNode(kCyan, false); }},
      {"UI/image/mainui/gk2", [] { return levelNode(kMagenta, true); }},
      {"UI/image/mainui/suo1", [] { return lock(80); }},
      {"UI/image/mainui/suo3", [] { return lock(140); }},
      {"UI/image/mainui/t_1", [] { return video(64); }},
      {"UI/image/mainui/zs", [] { return diamond(96, kCyan); }},
      {"UI/image/zs", [] { return diamond(64, kCyan); }},
      {"UI/image/store/zsd", [] { return diamond(192, kCyan); }},
      {"UI/image/store/zsb",
       [] { return button(240, 96, kGreen, rgb(60, 200, 110), rgb(20, 90, 50)); }},
      {"UI/image/store/hs",
       [] { return button(240, 96, kGrey, rgb(90, 100, 130), rgb(40, 44, 70)); }},
      {"UI/image/store/ls",
       [] { return button(240, 96, kCyan, rgb(40, 150, 230), rgb(20, 50, 110)); }},
      {"UI/image/store/tqk1", [] { return panel(320, 420, kGrey); }},
      {"UI/image/store/tqk2", [] { return panel(320, 420, kCyan); }},
      {"UI/image/store/tqk3", [] { return panel(320, 420, kGold); }},
      {"UI/image/store/mr_daojibut",
       [] { return button(260, 100, kGrey, rgb(40, 44, 80), rgb(20, 22, 46)); }},
      {"UI/image/store/xz_daojibut",
       [] { return button(260, 100, kMagenta, rgb(160, 40, 140), rgb(60, 14, 60)); }},
      {"UI/image/common/panel", [] { return panel(256, 256, kCyan); }},
      {"UI/image/common/button",
       [] { return button(300, 110, kCyan, rgb(40, 150, 230), rgb(20, 50, 110)); }},
      {"UI/image/common/white", [] { return solid(rgb(255, 255, 255)); }},
      {"UI/image/common/ball", [] { return ball(64, rgb(255, 255, 255)); }},
      {"UI/image/common/aimline", aimDash},
      {"image/logo_en", logo},
      {"image/logo_zh", logo},
      {"aimline", aimDash},
  };
  return table;
}
}  // namespace

Picture ArtRecipes::draw(const std::string& path) {
  const auto& table = recipes();
  auto it = table.find(path);
  if (it != table.end()) return it->second();
  // When the path has no slash, rfind returns npos, and adding 1 wraps it to 0, so the whole path
  // is the name.
  const std::string name = path.substr(path.rfind('/') + 1);
  // Comparing rfind from position 0 with 0 tests for a prefix. The table has been tried before
  // this, so a fixed recipe wins over the folder rules.
  if (path.rfind("UI/image/store/buttle/", 0) == 0) return ball(200, skinColor(name));
  if (path.rfind("UI/image/mapicon/", 0) == 0) return genericIcon(name, 256);
  return genericIcon(name, 160);
}

Picture ArtRecipes::appIcon() {
  Picture p(128, 128);
  // Only the rounded square is painted, so the corners of the icon stay transparent.
  p.fill(Picture::roundedRect(0, 0, 128, 128, 24), rgb(10, 10, 30));
  const Rgba colors[] = {kMagenta, kCyan, kGold};
  for (int i = 0; i < 3; ++i) {
    // The bricks start at x = 14, 49 and 84, and the last ends at 114, which leaves 14 pixels on
    // either side of the 128.
    const Shape brick = Picture::roundedRect(14 + i * 35.0f, 18, 30, 30, 5);
    neon(p, brick, colors[i], 3);
  }
  const Shape b = Picture::circle(64, 92, 14);
  p.glow(b, 16, withAlpha(kCyan, 0.8f));
  p.fill(b, rgb(230, 255, 255));
  return p;
}
