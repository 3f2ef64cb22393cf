// Texts, lines, trails and particles of the scene renderer.
#include <algorithm>
#include <cmath>

#include "engine/platform/sdl/SdlFonts.h"
#include "engine/platform/sdl/SdlSceneRenderer.h"
#include "engine/platform/sdl/SdlTextures.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/FontMetrics.h"

namespace {
// 3D texts are rasterised large once and scaled, whatever their world size.
constexpr int kTextRaster = 64;
// Board texts are numbers and short labels.
const std::string kTextLanguage = "en";
// Effects are painted over shapes at about the same depth.
constexpr float kEffectBias = -1.5f;

Color lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color mul(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Sideways unit vector in the board plane, across a path going along `direction`.
Vector3 across(Vector3 direction, Vector3 fallback) {
  Vector3 side = glm::cross(Vector3(0, 1, 0), direction);
  const float len = glm::length(side);
  return len > 1e-6f ? side / len : fallback;
}
// The largest squared length whose square root is at most `distance`: a squared length above
// it is exactly one whose length is above `distance`, with no square root taken.
float squaredLengthLimit(float distance) {
  float x = distance * distance;
  while (std::sqrt(x) > distance) x = std::nextafter(x, 0.0f);
  while (std::sqrt(std::nextafter(x, HUGE_VALF)) <= distance) x = std::nextafter(x, HUGE_VALF);
  return x;
}

// Last sample of the run from `first` whose samples all lie, within a hair, where an even
// spacing on the straight line between its ends would put them.
size_t straightRunEnd(const std::vector<TrailRenderer::Sample>& samples, size_t first) {
  // World units; a board cell is three.
  static const float kToleranceSquared = squaredLengthLimit(0.01f);
  size_t end = first + 1;
  for (size_t next = end + 1; next < samples.size(); ++next) {
    const Vector3 a = samples[first].position, b = samples[next].position;
    const float span = static_cast<float>(next - first);
    for (size_t k = first + 1; k < next; ++k) {
      const Vector3 off =
          a + (b - a) * (static_cast<float>(k - first) / span) - samples[k].position;
      if (glm::dot(off, off) > kToleranceSquared) return end;
    }
    end = next;
  }
  return end;
}
}  // namespace

void SdlSceneRenderer::measureLines(const std::string& text) {
  m_textLines.clear();
  m_textWidths.clear();
  for (size_t begin = 0;;) {
    const size_t end = text.find('\n', begin);
    const size_t stop = end == std::string::npos ? text.size() : end;
    m_textLines.emplace_back(begin, stop);
    m_textWidths.push_back(m_fonts.width(std::string_view(text).substr(begin, stop - begin),
                                         kTextRaster, kTextLanguage, true));
    if (end == std::string::npos) break;
    begin = end + 1;
  }
}

void SdlSceneRenderer::drawText(const TextMesh& text) {
  if (text.text.empty()) return;
  const Look look = lookFor(text.gameObject());
  if (!look.look.visible) return;
  const float skip = m_fonts.lineSkip(kTextLanguage, kTextRaster, true);
  const float unit = text.lineHeight() / skip;  // local units per raster pixel
  measureLines(text.text);
  const int anchor = static_cast<int>(text.anchor);
  const float blockHeight = skip * static_cast<float>(m_textLines.size());
  const float top = anchor / 3 == 0 ? 0 : anchor / 3 == 1 ? blockHeight * 0.5f : blockHeight;
  const glm::mat4 m = text.transform().localToWorldMatrix();
  const Color color = mul(text.color, look.look.tint);
  const auto at = [&](float x, float z) {
    return look.apply(Vector3(m * glm::vec4(x * unit, 0, z * unit, 1)));
  };
  SDL_Texture* atlas = nullptr;
  beginItem();
  for (size_t l = 0; l < m_textLines.size(); ++l) {
    const float width = m_textWidths[l];
    float pen = anchor % 3 == 0 ? 0 : anchor % 3 == 1 ? -width * 0.5f : -width;
    const float lineTop = top - skip * static_cast<float>(l);
    for (size_t i = m_textLines[l].first; i < m_textLines[l].second;) {
      const SdlGlyph* g =
          m_fonts.glyph(kTextLanguage, kTextRaster, nextCodePoint(text.text, i), true);
      if (!g) continue;
      // One atlas per text item; a glyph that landed in another atlas is skipped.
      if (g->texture && (!atlas || atlas == g->texture)) {
        atlas = g->texture;
        int tw = 0, th = 0;
        SDL_QueryTexture(atlas, nullptr, nullptr, &tw, &th);
        const SDL_Rect& r = g->source;
        const float u0 = static_cast<float>(r.x) / tw, u1 = static_cast<float>(r.x + r.w) / tw;
        const float v0 = static_cast<float>(r.y) / th, v1 = static_cast<float>(r.y + r.h) / th;
        const float x0 = pen + g->offsetX, x1 = x0 + static_cast<float>(r.w);
        const float z1 = lineTop - static_cast<float>(r.h);
        addQuad({at(x0, lineTop), {u0, v0}, color}, {at(x1, lineTop), {u1, v0}, color},
                {at(x1, z1), {u1, v1}, color}, {at(x0, z1), {u0, v1}, color});
      }
      pen += g->advance;
    }
  }
  // Just in front of the shape it labels.
  endItem(0.3f + text.lineHeight(), 1, atlas);
}

void SdlSceneRenderer::drawLine(const LineRenderer& line) {
  const int count = line.positionCount();
  if (count < 2) return;
  const Look look = lookFor(line.gameObject());
  if (!look.look.visible) return;
  float total = 0;
  for (int i = 0; i + 1 < count; ++i)
    total += glm::distance(line.worldPosition(i), line.worldPosition(i + 1));
  if (total <= 1e-6f) return;
  SDL_Texture* texture = textureOf(line.material);
  const Color base = mul(line.material.color, look.look.tint);
  const Vector2 o = line.material.mainTextureOffset, s = line.material.mainTextureScale;
  // The glow goes first, a wide soft band; the core strip on top of it.
  for (int pass = 0; pass < 2; ++pass) {
    const bool glowPass = pass == 0;
    beginItem();
    float walked = 0;
    for (int i = 0; i + 1 < count; ++i) {
      const Vector3 a = look.apply(line.worldPosition(i)),
                    b = look.apply(line.worldPosition(i + 1));
      const float length = glm::distance(a, b);
      if (length <= 1e-6f) continue;
      const float t0 = walked / total, t1 = (walked + length) / total;
      walked += length;
      const Vector3 side = across(b - a, m_view.right);
      const float w0 =
          (line.startWidth + (line.endWidth - line.startWidth) * t0) * (glowPass ? 1.5f : 0.5f);
      const float w1 =
          (line.startWidth + (line.endWidth - line.startWidth) * t1) * (glowPass ? 1.5f : 0.5f);
      const Vector3 start[2] = {a - side * w0, a + side * w0},
                    end[2] = {b - side * w1, b + side * w1};
      Color c0 = mul(lerp(line.startColor, line.endColor, t0), base),
            c1 = mul(lerp(line.startColor, line.endColor, t1), base);
      if (glowPass) {
        c0.a *= 0.55f;
        c1.a *= 0.55f;
        addStrip(start, end, {0.5f, 0.5f}, c0, c1, false);
      } else {
        addStrip(start, end, {o.y + s.y * t0, o.y + s.y * t1}, c0, c1, texture != nullptr);
      }
    }
    endItem(kEffectBias - static_cast<float>(pass) * 0.01f, 2,
            glowPass ? m_textures.builtin(SdlTextures::Builtin::SoftDotAdditive) : texture);
  }
}

void SdlSceneRenderer::drawTrail(const TrailRenderer& trail) {
  const auto& samples = trail.samples();
  if (samples.size() < 2) return;
  const Look look = lookFor(trail.gameObject());
  if (!look.look.visible) return;
  const Color base = mul(trail.material.color, look.look.tint);
  const size_t last = samples.size() - 1;
  const float n = static_cast<float>(last);
  beginItem();
  for (size_t i = 0; i < last;) {
    // Width and colour are linear along the samples, so a run of evenly spaced samples on one
    // straight line draws as one quad: a ball in straight flight costs two triangles, not two
    // per frame of its trail.
    const size_t j = straightRunEnd(samples, i);
    // t runs from 0 at the tail (oldest) to 1 at the head.
    const float t0 = static_cast<float>(i) / n, t1 = static_cast<float>(j) / n;
    const Vector3 a = samples[i].position, b = samples[j].position;
    i = j;
    if (glm::distance(a, b) < 1e-5f) continue;
    const Vector3 side = across(b - a, m_view.right);
    const float w0 = 0.5f * trail.widthAt(t0);
    const float w1 = 0.5f * trail.widthAt(t1);
    const Vector3 start[2] = {a - side * w0, a + side * w0},
                  end[2] = {b - side * w1, b + side * w1};
    addStrip(start, end, {0, 0}, mul(trail.colorAt(t0), base), mul(trail.colorAt(t1), base), false);
  }
  // Under the ball it follows.
  endItem(0, -1, nullptr);
}

void SdlSceneRenderer::drawParticles(const ParticleSystem& system) {
  const int count = system.particleCount();
  if (count == 0) return;
  const ParticleSystem::Particle* particles = system.particles();
  beginItem();
  const float litRadius = m_textures.litRadius(SdlTextures::Builtin::SoftDotAdditive);
  float nearest = 1e30f;
  for (int i = 0; i < count; ++i) {
    const ParticleSystem::Particle& p = particles[i];
    SDL_FPoint at;
    float depth = 0;
    if (!m_view.project(p.position, at, depth)) continue;
    nearest = std::min(nearest, depth);
    const float life = 1 - p.age / p.lifetime;
    const float sparkle =
        system.style == "sparkle" ? 0.5f + 0.5f * std::sin(p.age * 40 + static_cast<float>(i)) : 1;
    Color c = p.color;
    c.a *= life * sparkle;
    // The soft dot fades out well inside its quad, so the quad spans twice the particle.
    addScreenQuad(at, p.size * (0.4f + 0.6f * life) * m_view.pixelsPerUnit(depth), c, litRadius);
  }
  const int indices = static_cast<int>(m_indices.size()) - m_itemStart;
  if (indices > 0)
    m_items.push_back({nearest + kEffectBias, 3, m_itemStart, indices,
                       m_textures.builtin(SdlTextures::Builtin::SoftDotAdditive)});
}
