/*
 * Makes and caches the SDL textures the backend draws with: PNG pictures by path, small shapes
 * computed texel by texel, and GPU targets looked up by the address of their Texture. Each is made
 * when first asked for and kept until destruction, except a target, which is remade when its
 * source changes size. CPU copies of texels sit in a map keyed by the SDL_Texture pointer, so a
 * copy must be dropped before its texture is destroyed, or a later texture at the same address
 * would inherit it. The painter set by paintedBy() may still be reading those copies, so replacing
 * or dropping one waits for it.
 */
#include "engine/platform/sdl/SdlTextures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/platform/sdl/CpuRaster.h"
#include "engine/ui/Texture.h"

namespace {
constexpr int kBuiltinSize = 64;

// Each channel is clamped before rounding, since a value above 1 would spill into the next byte:
// the ball's shade can reach 0.55 + 0.45 + 0.35 = 1.35, or 344 unclamped.
Uint32 argb(float a, float r, float g, float b) {
  const auto byte = [](float v) {
    return static_cast<Uint32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

// A soft dot's alpha at `d` half widths from its centre.
float softDotAlpha(float d) {
  // The max matters in the corners, where d reaches about 1.41: a negative base with a fractional
  // exponent gives NaN. Halfway out, 0.5 to the 1.6 is about 0.33.
  return std::pow(std::max(0.0f, 1 - d), 1.6f);
}

// Pixel of a built-in texture at u, v in [0, 1].
Uint32 builtinPixel(SdlTextures::Builtin which, float u, float v) {
  const float dx = u * 2 - 1, dy = v * 2 - 1;
  const float d = std::sqrt(dx * dx + dy * dy);
  switch (which) {
    case SdlTextures::Builtin::SoftDot:
    case SdlTextures::Builtin::SoftDotAdditive: {
      return argb(softDotAlpha(d), 1, 1, 1);
    }
    case SdlTextures::Builtin::ShadedBall: {
      if (d > 1) return 0;
      // Lit from the upper left, with a bright rim so balls read as neon on the dark board.
      const float nz = std::sqrt(std::max(0.0f, 1 - d * d));
      // Dot product of the sphere's normal (dx, dy, nz) with a light direction of nearly unit
      // length. At the centre light is 0.77, so shade is 0.55 + 0.35 + 0.015, about 0.91; the
      // twelfth power adds a highlight only where light is near 1.
      const float light = std::max(0.0f, -0.45f * dx - 0.45f * dy + 0.77f * nz);
      const float shade = 0.55f + 0.45f * light + 0.35f * std::pow(light, 12.0f);
      // Alpha falls to 0 over the outer 1/24 of the radius, about 1.3 texels of the 32, which
      // smooths the outline.
      const float edge = std::clamp((1 - d) * 24, 0.0f, 1.0f);
      return argb(edge, shade, shade, shade);
    }
    case SdlTextures::Builtin::Stripes: {
      // Four bands over the height, each opaque in its first half: v = 0.3 gives 0.2 and alpha 1,
      // v = 0.4 gives 0.6 and alpha 0.25.
      const float band = std::fmod(v * 4, 1.0f);
      const float a = band < 0.5f ? 1.0f : 0.25f;
      return argb(a, 1, 1, 1);
    }
  }
  return 0;
}
}  // namespace

SdlTextures::SdlTextures(SDL_Renderer* renderer, std::string resourceFolder)
    : m_renderer(renderer), m_folder(std::move(resourceFolder)) {}

SdlTextures::~SdlTextures() {
  // Must run while the renderer still exists, because destroying an SDL renderer frees its
  // textures too. A null sprite is a remembered failure.
  for (auto& [path, texture] : m_sprites)
    if (texture) SDL_DestroyTexture(texture);
  for (auto& [id, texture] : m_builtins) SDL_DestroyTexture(texture);
  for (auto& [source, target] : m_targets)
    if (target.texture) SDL_DestroyTexture(target.texture);
}

SDL_Texture* SdlTextures::renderTarget(const Texture& source) {
  if (!source.isRenderTarget() || source.width() <= 0 || source.height() <= 0) return nullptr;
  Target& target = m_targets[&source];
  if (target.texture && (target.width != source.width() || target.height != source.height())) {
    dropTexels(target.texture);
    SDL_DestroyTexture(target.texture);
    target.texture = nullptr;
  }
  if (!target.texture) {
    target.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888,
                                       SDL_TEXTUREACCESS_TARGET, source.width(), source.height());
    // After a failure the entry stays null, so the next call tries again.
    if (!target.texture)
      Debug::LogError(std::string("[platform] SdlTextures: no render target: ") + SDL_GetError());
    else
      SDL_SetTextureBlendMode(target.texture, SDL_BLENDMODE_BLEND);
    target.width = source.width();
    target.height = source.height();
  }
  return target.texture;
}

SDL_Texture* SdlTextures::sprite(const std::string& path) {
  auto it = m_sprites.find(path);
  // A null found here is a load that failed before; returning it avoids reading the disk again.
  if (it != m_sprites.end()) return it->second;
  SDL_Texture* texture = nullptr;
  const std::string file = m_folder + "/" + path + ".png";
  if (SDL_Surface* surface = IMG_Load(file.c_str())) {
    texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  // Lets cpuImage() find the file again from nothing but the texture pointer.
  if (texture) m_spriteFiles.emplace(texture, file);
  if (!texture)
    Debug::LogError("[render] SdlTextures: cannot load " + file + ": " + IMG_GetError());
  m_sprites.emplace(path, texture);
  return texture;
}

std::optional<Vector2> SdlTextures::spriteSize(const std::string& path) {
  SDL_Texture* texture = sprite(path);
  if (!texture) return std::nullopt;
  int w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
  return Vector2(static_cast<float>(w), static_cast<float>(h));
}

SDL_Texture* SdlTextures::builtin(Builtin which) {
  auto it = m_builtins.find(static_cast<int>(which));
  if (it != m_builtins.end()) return it->second;
  SDL_Texture* texture = makeBuiltin(which);
  m_builtins.emplace(static_cast<int>(which), texture);
  return texture;
}

float SdlTextures::litRadius(Builtin which) {
  // Called for its side effect: makeBuiltin() records the radius, and does so before creating the
  // texture, so the answer holds even if that fails.
  builtin(which);
  return m_litRadii[static_cast<int>(which)];
}

SDL_Texture* SdlTextures::makeBuiltin(Builtin which) {
  std::vector<Uint32> pixels(static_cast<size_t>(kBuiltinSize) * kBuiltinSize);
  float farthest = 0;
  for (int y = 0; y < kBuiltinSize; ++y)
    for (int x = 0; x < kBuiltinSize; ++x) {
      const float u = (x + 0.5f) / kBuiltinSize, v = (y + 0.5f) / kBuiltinSize;
      const Uint32 pixel = builtinPixel(which, u, v);
      pixels[static_cast<size_t>(y * kBuiltinSize + x)] = pixel;
      // Any alpha above 0 counts. The stripes are lit into the corners, so their radius is 0.696 +
      // 1.66 / 64, about 0.722.
      if (pixel >> 24) farthest = std::max(farthest, std::hypot(u - 0.5f, v - 0.5f));
    }
  // Linear filtering blends in texels up to one away on each axis; a quarter texel more
  // covers the sampler's rounding.
  m_litRadii[static_cast<int>(which)] = farthest + 1.66f / kBuiltinSize;
  SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, kBuiltinSize, kBuiltinSize);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, pixels.data(), kBuiltinSize * 4);
  CpuImage& image = m_images[texture];
  image = CpuImage(pixels.data(), kBuiltinSize, kBuiltinSize, kBuiltinSize * 4);
  // Painted on the CPU from its profile, which filtering its texels approximates.
  if (which == Builtin::SoftDot || which == Builtin::SoftDotAdditive) image.setRadial(softDotAlpha);
  SDL_SetTextureBlendMode(
      texture, which == Builtin::SoftDotAdditive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  return texture;
}

void SdlTextures::keepTexels(SDL_Texture* texture, const void* argb, int width, int height,
                             int pitch) {
  // A paint under way may still be reading the old texels.
  if (m_painter) m_painter->wait();
  CpuImage& image = m_images[texture];
  if (image.width() == width && image.height() == height)
    image.update({0, 0, width, height}, argb, pitch);
  else
    image = CpuImage(argb, width, height, pitch);
}

void SdlTextures::dropTexels(SDL_Texture* texture) {
  if (m_painter) m_painter->wait();
  m_images.erase(texture);
}

const CpuImage* SdlTextures::cpuImage(SDL_Texture* texture) {
  auto it = m_images.find(texture);
  if (it == m_images.end()) {
    auto file = m_spriteFiles.find(texture);
    if (file == m_spriteFiles.end()) return nullptr;
    CpuImage image;
    SDL_Surface* loaded = IMG_Load(file->second.c_str());
    // A PNG may load in another pixel layout, while the kept texels are ARGB8888.
    SDL_Surface* argb =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (argb)
      image = CpuImage(argb->pixels, argb->w, argb->h, argb->pitch);
    else
      Debug::LogError("[render] SdlTextures: cannot read " + file->second + ": " + IMG_GetError());
    if (argb) SDL_FreeSurface(argb);
    if (loaded) SDL_FreeSurface(loaded);
    // A failed read is stored as an empty image, so later calls answer null without reading or
    // logging again. Map elements keep their address when others are added, so pointers handed out
    // earlier stay valid.
    it = m_images.emplace(texture, std::move(image)).first;
  }
  return it->second.empty() ? nullptr : &it->second;
}
