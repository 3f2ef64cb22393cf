/*
 * Turns the interface draw list into batches of triangles and paints them through SDL or a CPU
 * raster. collect() comes first in a frame: it rebuilds the shared vertex array and the batch
 * list, and uploads changed run-time pictures. describe() and paint() then only read those lists,
 * so they show the state at the last collect(). Batches are kept in draw order, and a piece joins
 * the open batch only if texture and clip match, so merging never changes what covers what.
 * Effects come last, in batches of their own.
 */
#include "engine/platform/sdl/SdlUiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/FrameChange.h"
#include "engine/platform/sdl/CpuGeometry.h"
#include "engine/platform/sdl/CpuRaster.h"
#include "engine/platform/sdl/SdlColor.h"
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/platform/sdl/SdlTextures.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

SdlUiRenderer::SdlUiRenderer(SDL_Renderer* renderer, SdlTextures& textures, SdlFonts& fonts)
    : m_renderer(renderer), m_textures(textures), m_fonts(fonts) {}

SdlUiRenderer::~SdlUiRenderer() {
  // Only the uploads are owned here; sprites, targets and glyphs belong to the other classes. The
  // SdlTextures passed in must still be alive at this point.
  for (auto& [key, upload] : m_uploads)
    if (upload.texture) {
      m_textures.dropTexels(upload.texture);
      SDL_DestroyTexture(upload.texture);
    }
}

int SdlUiRenderer::collect(Scene& scene) {
  const std::vector<UiDrawCommand> commands = UiDrawList::Build(scene);
  m_vertices.clear();
  m_batches.clear();
  m_batchOpen = false;
  for (const UiDrawCommand& command : commands) {
    if (const auto* image = std::get_if<UiImageCommand>(&command)) drawImage(*image);
    if (const auto* text = std::get_if<UiTextCommand>(&command)) drawText(*text);
  }
  // A batch gets its count and enters the list only on closing, so without this the last image or
  // text would be lost in a frame with no effects.
  closeBatch();
  drawEffects();
  return static_cast<int>(commands.size());
}

void SdlUiRenderer::describe(FrameChange& change) const {
  // A new upload can reuse the same texture pointer, so the batches alone would not reveal changed
  // pixels.
  change.add(m_uploadCount);
  change.add(m_batches.size());
  for (const Batch& batch : m_batches) {
    // Starts inside out so that the first corner sets all four sides; closeBatch() keeps no empty
    // batch, so there is at least one corner.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int k = batch.first; k < batch.first + batch.count; ++k) {
      const SDL_FPoint& p = m_vertices[static_cast<size_t>(k)].position;
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
    FrameChange::Rect bounds = FrameChange::Rect::around(x0, y0, x1, y1);
    // Pixels outside the clip are not painted, so the part's bounds shrink to it.
    if (batch.clipped)
      bounds = {std::max(bounds.x0, batch.clip.x), std::max(bounds.y0, batch.clip.y),
                std::min(bounds.x1, batch.clip.x + batch.clip.w),
                std::min(bounds.y1, batch.clip.y + batch.clip.h)};
    change.beginPart(bounds);
    change.add(batch.texture);
    change.add(batch.clipped);
    change.add(batch.clip.x);
    change.add(batch.clip.y);
    change.add(batch.clip.w);
    change.add(batch.clip.h);
    change.add(batch.count);
    // The corners go in as raw bytes, so a change of position, colour or texture coordinate counts
    // as well as one of texture or clip.
    change.add(&m_vertices[static_cast<size_t>(batch.first)],
               static_cast<size_t>(batch.count) * sizeof(SDL_Vertex));
  }
  change.endPart();
}

void SdlUiRenderer::paint() {
  // Applies to batches without a texture, such as trails; textured geometry uses the blend mode
  // set on its texture.
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  for (const Batch& batch : m_batches) {
    // Set for each batch, also when it has no clip, or the clip of the batch before would still
    // apply.
    clipTo(batch.clipped ? &batch.clip : nullptr);
    drawGeometry(batch.texture, &m_vertices[static_cast<size_t>(batch.first)], batch.count);
  }
  // Leaves no clip behind for whatever is drawn next.
  clipTo(nullptr);
  m_lastDrawCalls = static_cast<int>(m_batches.size());
}

void SdlUiRenderer::drawGeometry(SDL_Texture* texture, const SDL_Vertex* corners, int count) {
  if (m_cpu)
    paintGeometryOnCpu(*m_cpu, m_textures, m_fonts, texture, corners, count);
  else
    SDL_RenderGeometry(m_renderer, texture, corners, count, nullptr, 0);
}

void SdlUiRenderer::clipTo(const SDL_Rect* rect) {
  if (m_cpu)
    m_cpu->clip(rect);
  else
    SDL_RenderSetClipRect(m_renderer, rect);
}

void SdlUiRenderer::openBatch(SDL_Texture* texture, const SDL_Rect* clip) {
  // Must come before the new batch takes its start, because the old one's count is measured up to
  // the present end of the vertex array.
  closeBatch();
  m_batchOpen = true;
  m_batch = {texture, clip != nullptr, clip ? *clip : SDL_Rect{0, 0, 0, 0},
             static_cast<int>(m_vertices.size()), 0};
}

void SdlUiRenderer::batchFor(SDL_Texture* texture, const UiQuad& quad) {
  SDL_Rect clip{0, 0, 0, 0};
  if (quad.clip)
    clip = SDL_Rect{static_cast<int>(std::floor(quad.clip->x)),
                    static_cast<int>(std::floor(quad.clip->y)),
                    static_cast<int>(std::ceil(quad.clip->width)),
                    static_cast<int>(std::ceil(quad.clip->height))};
  const bool clipped = quad.clip.has_value();
  // Clips are compared after rounding to whole pixels, so two that differ by a fraction can share
  // a batch.
  if (m_batchOpen && texture == m_batch.texture && clipped == m_batch.clipped &&
      (!clipped || (clip.x == m_batch.clip.x && clip.y == m_batch.clip.y &&
                    clip.w == m_batch.clip.w && clip.h == m_batch.clip.h)))
    return;
  openBatch(texture, clipped ? &clip : nullptr);
}

void SdlUiRenderer::closeBatch() {
  if (!m_batchOpen) return;
  m_batch.count = static_cast<int>(m_vertices.size()) - m_batch.first;
  // Empty batches are dropped, for example a trail whose samples all lie on one spot. describe()
  // and paint() take the address of a batch's first corner, which needs one to exist.
  if (m_batch.count > 0) m_batches.push_back(m_batch);
  m_batchOpen = false;
}

void SdlUiRenderer::drawEffects() {
  int height = 0;
  // The height turns positions measured from the bottom into SDL's, measured from the top: y = 100
  // on a 720 pixel output becomes 620.
  SDL_GetRendererOutputSize(m_renderer, nullptr, &height);
  for (const TrailRenderer* trail : RenderRegistry<TrailRenderer>::all())
    if (const Canvas* canvas = Canvas::Of(trail->gameObject()))
      drawTrail(*trail, *canvas, static_cast<float>(height));
  for (const ParticleSystem* system : RenderRegistry<ParticleSystem>::all())
    if (const Canvas* canvas = Canvas::Of(system->gameObject()))
      drawParticles(*system, *canvas, static_cast<float>(height));
}

// Interface objects' world positions are screen pixels (origin bottom-left); sizes are in canvas
// units.
void SdlUiRenderer::drawTrail(const TrailRenderer& trail, const Canvas& canvas, float height) {
  const auto& samples = trail.samples();
  if (samples.size() < 2) return;
  const float scale = canvas.rootCanvas()->scaleFactor();
  // Counts segments, not samples, so t runs from 0 at the first sample to 1 at the last: with 5
  // samples, the second segment spans 0.25 to 0.5.
  const float n = static_cast<float>(samples.size() - 1);
  openBatch(nullptr, nullptr);
  for (size_t i = 0; i + 1 < samples.size(); ++i) {
    const SDL_FPoint a{samples[i].position.x, height - samples[i].position.y};
    const SDL_FPoint b{samples[i + 1].position.x, height - samples[i + 1].position.y};
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // The normal below divides by the length, so samples that almost coincide add nothing.
    if (len < 1e-3f) continue;
    const float t0 = static_cast<float>(i) / n, t1 = static_cast<float>(i + 1) / n;
    const float w0 = 0.5f * scale * trail.widthAt(t0);
    const float w1 = 0.5f * scale * trail.widthAt(t1);
    // The segment's direction turned by a right angle, at length 1: (3, 4) with length 5 gives
    // (-0.8, 0.6). Each end is pushed half its width to both sides.
    const float nx = -dy / len, ny = dx / len;
    const SDL_Color c0 = toSdl(trail.colorAt(t0)), c1 = toSdl(trail.colorAt(t1));
    const SDL_Vertex quad[6] = {
        {{a.x - nx * w0, a.y - ny * w0}, c0, {0, 0}}, {{a.x + nx * w0, a.y + ny * w0}, c0, {0, 0}},
        {{b.x + nx * w1, b.y + ny * w1}, c1, {0, 0}}, {{a.x - nx * w0, a.y - ny * w0}, c0, {0, 0}},
        {{b.x + nx * w1, b.y + ny * w1}, c1, {0, 0}}, {{b.x - nx * w1, b.y - ny * w1}, c1, {0, 0}}};
    m_vertices.insert(m_vertices.end(), quad, quad + 6);
  }
  closeBatch();
}

void SdlUiRenderer::drawParticles(const ParticleSystem& system, const Canvas& canvas,
                                  float height) {
  if (system.particleCount() == 0) return;
  const float scale = canvas.rootCanvas()->scaleFactor();
  openBatch(m_textures.builtin(SdlTextures::Builtin::SoftDotAdditive), nullptr);
  for (int i = 0; i < system.particleCount(); ++i) {
    const ParticleSystem::Particle& p = system.particles()[i];
    // Runs from 1 at birth to 0 at the end of the lifetime. It fades alpha fully but shrinks the
    // size only to 0.4.
    const float life = 1 - p.age / p.lifetime;
    const SDL_FPoint at{p.position.x, height - p.position.y};
    // Half the side of the square: size 10 at scale 2 and half life gives 10 * 2 * 0.7 = 14, so 28
    // pixels across.
    const float h = p.size * scale * (0.4f + 0.6f * life);
    const SDL_Color c = toSdl({p.color.r, p.color.g, p.color.b, p.color.a * life});
    const SDL_Vertex quad[6] = {
        {{at.x - h, at.y - h}, c, {0, 0}}, {{at.x + h, at.y - h}, c, {1, 0}},
        {{at.x + h, at.y + h}, c, {1, 1}}, {{at.x - h, at.y - h}, c, {0, 0}},
        {{at.x + h, at.y + h}, c, {1, 1}}, {{at.x - h, at.y + h}, c, {0, 1}}};
    m_vertices.insert(m_vertices.end(), quad, quad + 6);
  }
  closeBatch();
}

SDL_Texture* SdlUiRenderer::runtimeTexture(const Texture& source) {
  if (source.width() <= 0 || source.height() <= 0) return nullptr;
  Uploaded& up = m_uploads[&source];
  if (up.texture && (up.width != source.width() || up.height != source.height())) {
    // Texels are kept by texture pointer, so they go before the pointer stops being valid.
    m_textures.dropTexels(up.texture);
    SDL_DestroyTexture(up.texture);
    up.texture = nullptr;
  }
  if (!up.texture) {
    up.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888,
                                   SDL_TEXTUREACCESS_STREAMING, source.width(), source.height());
    up.width = source.width();
    up.height = source.height();
    // Marks the fresh texture as holding nothing yet, so the version check below uploads into it.
    up.version = ~0ull;
  }
  if (up.texture && up.version != source.version()) {
    SDL_UpdateTexture(up.texture, nullptr, source.rgba().data(), source.width() * 4);
    up.version = source.version();
    ++m_uploadCount;
    if (m_cpu) {
      // The source's bytes run red, green, blue, alpha, while kept texels are ARGB8888. The buffer
      // is a member so that its memory serves later uploads.
      m_argb.resize(static_cast<size_t>(source.width()) * static_cast<size_t>(source.height()));
      SDL_ConvertPixels(source.width(), source.height(), SDL_PIXELFORMAT_ABGR8888,
                        source.rgba().data(), source.width() * 4, SDL_PIXELFORMAT_ARGB8888,
                        m_argb.data(), source.width() * 4);
      m_textures.keepTexels(up.texture, m_argb.data(), source.width(), source.height(),
                            source.width() * 4);
    }
  }
  return up.texture;
}

void SdlUiRenderer::drawImage(const UiImageCommand& image) {
  SDL_Texture* texture = nullptr;
  // A texture wins over a sprite path; with neither, the texture stays null and the triangles
  // carry only their colour.
  if (image.texture)
    texture = image.texture->isRenderTarget() ? m_textures.renderTarget(*image.texture)
                                              : runtimeTexture(*image.texture);
  else if (!image.sprite.empty())
    texture = m_textures.sprite(image.sprite);
  const std::vector<UiVertex> triangles = UiDrawList::Triangles(image);
  if (triangles.empty()) return;
  const SDL_Color color = toSdl(image.color);
  // Must come before the corners are added, because a new batch starts at the present end of the
  // vertex array.
  batchFor(texture, image.quad);
  for (const UiVertex& v : triangles)
    m_vertices.push_back({{v.position.x, v.position.y}, color, {v.uv.x, v.uv.y}});
}

void SdlUiRenderer::drawText(const UiTextCommand& text) {
  for (const TextPiece& piece : text.pieces) {
    const int raster = SdlFonts::rasterSize(piece.fontSize);
    // Glyphs exist only at the size rasterSize() picks, and their measures are scaled to the size
    // asked for: for 30 drawn from 40, the scale is 0.75 and an advance of 20 moves the pen 15.
    const float scale = piece.fontSize / static_cast<float>(raster);
    const float skip = m_fonts.lineSkip(text.language, raster, piece.bold) * scale;
    // Centres the font's own line in the piece's line: height 40 and skip 30 put the top 5 below
    // piece.y.
    const float top = piece.y + (piece.lineHeight - skip) * 0.5f;
    const SDL_Color color = toSdl(piece.color);
    float pen = piece.x;
    // The loop has no step of its own; nextCodePoint() moves i past the bytes it reads.
    for (size_t i = 0; i < piece.text.size();) {
      const SdlGlyph* g =
          m_fonts.glyph(text.language, raster, nextCodePoint(piece.text, i), piece.bold);
      if (!g) continue;
      // A glyph without a texture draws nothing but still moves the pen below.
      if (g->texture) {
        // Asked for each glyph, since neighbouring glyphs may lie on different textures; while
        // texture and clip stay the same, the open batch just grows.
        batchFor(g->texture, text.quad);
        int tw = 0, th = 0;
        SDL_QueryTexture(g->texture, nullptr, nullptr, &tw, &th);
        const SDL_Rect& r = g->source;
        const float x0 = pen + g->offsetX * scale, x1 = x0 + static_cast<float>(r.w) * scale;
        const float y0 = top, y1 = top + static_cast<float>(r.h) * scale;
        // From pixels in the glyph's texture to the 0 to 1 range: x = 64 and width 16 in a texture
        // 256 wide give 0.25 to 0.3125.
        const float u0 = static_cast<float>(r.x) / tw, u1 = static_cast<float>(r.x + r.w) / tw;
        const float v0 = static_cast<float>(r.y) / th, v1 = static_cast<float>(r.y + r.h) / th;
        const SDL_Vertex quad[6] = {{{x0, y0}, color, {u0, v0}}, {{x1, y0}, color, {u1, v0}},
                                    {{x1, y1}, color, {u1, v1}}, {{x0, y0}, color, {u0, v0}},
                                    {{x1, y1}, color, {u1, v1}}, {{x0, y1}, color, {u0, v1}}};
        m_vertices.insert(m_vertices.end(), quad, quad + 6);
      }
      pen += g->advance * scale;
    }
  }
}
