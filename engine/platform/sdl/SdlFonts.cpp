/*
 * Finds system fonts through fontconfig, rasterises glyphs on demand with SDL_ttf and packs them
 * into texture atlases for text drawing and measuring. A request goes from language, size and
 * weight to a cached face, then to that face's glyph cache; only a miss there renders a bitmap and
 * places it in an atlas. Faces and atlases live until the SdlFonts object is destroyed, so the
 * glyph and texture pointers handed out stay usable until then. While m_painter is set, new
 * atlases also keep a copy of their texels in memory for CPU painting.
 */
#include "engine/platform/sdl/SdlFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/platform/sdl/CpuImage.h"
#include "engine/platform/sdl/CpuRaster.h"
#include "engine/ui/FontMetrics.h"

namespace {
constexpr int kAtlasSize = 1024;
// One clear texel right of and below each glyph keeps linear filtering from picking up its
// neighbour.
constexpr int kPadding = 1;
const int kRasterSizes[] = {16, 24, 32, 48, 64, 96};

struct Region {
  const char* fontconfigLang;
  // The family whose regional glyph shapes suit the language.
  const char* family;
};

Region regionOf(const std::string& lang) {
  if (lang == "ch") return {"zh-cn", "Noto Sans CJK SC"};
  if (lang == "zh") return {"zh-tw", "Noto Sans CJK TC"};
  if (lang == "ja") return {"ja", "Noto Sans CJK JP"};
  if (lang == "ko") return {"ko", "Noto Sans CJK KR"};
  return {"en", "DejaVu Sans"};
}
}  // namespace

struct SdlFonts::Atlas {
  SDL_Texture* texture = nullptr;
  // Empty unless the texels are kept.
  CpuImage texels;
  // Where the next glyph goes: shelves fill from left to right, and shelfHeight is the tallest
  // glyph so far, which sets where the next shelf begins.
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
  ~Atlas() {
    if (texture) SDL_DestroyTexture(texture);
  }
};

struct SdlFonts::Face {
  TTF_Font* font = nullptr;
  std::unordered_map<char32_t, SdlGlyph> glyphs;
  // The atlas now being filled, owned by m_atlases. Earlier full ones stay there because cached
  // glyphs still point at their textures.
  Atlas* atlas = nullptr;
  ~Face() {
    if (font) TTF_CloseFont(font);
  }
};

SdlFonts::SdlFonts(SDL_Renderer* renderer) : m_renderer(renderer) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Debug::LogError(std::string("[render] SdlFonts: TTF_Init failed: ") + TTF_GetError());
    return;
  }
  m_ok = !findFace("en", true).first.empty();
  if (!m_ok)
    Debug::LogError("[render] SdlFonts: fontconfig found no sans-serif face; text will not show");
}

// Destroying the atlases destroys their textures, so the renderer must still exist here.
SdlFonts::~SdlFonts() {
  m_faces.clear();
  m_atlases.clear();
}

// Picks the smallest raster size that needs at most 5% enlargement: 16.5 uses 16 (limit 16.8), 17
// uses 24. Anything beyond the largest size is scaled up from 96.
int SdlFonts::rasterSize(float pixels) {
  for (int size : kRasterSizes)
    if (pixels <= size * 1.05f) return size;
  return kRasterSizes[std::size(kRasterSizes) - 1];
}

std::pair<std::string, int> SdlFonts::findFace(const std::string& lang, bool bold) {
  if (!FcInit()) return {};
  const Region region = regionOf(lang);
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(region.family));
  // A second family name is the fallback when the regional one is not installed.
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(region.fontconfigLang));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::pair<std::string, int> found;
  FcChar8* file = nullptr;
  if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    // One font file may hold several faces; the index says which to open, and stays 0 if the match
    // names none.
    int index = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    // The path belongs to the match pattern, so it is copied before that is destroyed.
    found = {reinterpret_cast<const char*>(file), index};
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return found;
}

SdlFonts::Face* SdlFonts::face(const std::string& lang, int size, bool bold) {
  // Texts ask glyph after glyph in one face: skip the lookup while the face stays the same.
  if (m_last && m_lastSize == size && m_lastBold == bold && m_lastLang == lang) return m_last;
  Face* found = lookupFace(lang, size, bold);
  m_last = found;
  m_lastLang = lang;
  m_lastSize = size;
  m_lastBold = bold;
  return found;
}

SdlFonts::Face* SdlFonts::lookupFace(const std::string& lang, int size, bool bold) {
  const Region region = regionOf(lang);
  // Languages with the same region share a face: any language without its own region, bold at 24,
  // gives "en/b/24".
  const std::string key =
      std::string(region.fontconfigLang) + (bold ? "/b/" : "/r/") + std::to_string(size);
  auto it = m_faces.find(key);
  if (it != m_faces.end()) return it->second.get();
  auto f = std::make_unique<Face>();
  const auto [path, index] = findFace(lang, bold);
  if (!path.empty()) f->font = TTF_OpenFontIndex(path.c_str(), size, index);
  if (!f->font && !path.empty())
    Debug::LogError("[render] SdlFonts: cannot open " + path + ": " + TTF_GetError());
  // A face that failed to open is stored as well, with a null font, so the search and its error
  // are not repeated for each glyph. Callers must check the font.
  return m_faces.emplace(key, std::move(f)).first->second.get();
}

bool SdlFonts::place(Face& f, SDL_Surface* bitmap, SdlGlyph& out) {
  const int w = bitmap->w + kPadding, h = bitmap->h + kPadding;
  if (w > kAtlasSize || h > kAtlasSize) return false;
  Atlas* atlas = f.atlas;
  // Too wide for the rest of this shelf, so start one below it: at shelfX 1000, a 30-wide glyph
  // needs 31 and would end at 1031, past 1024.
  if (atlas && atlas->shelfX + w > kAtlasSize) {
    atlas->shelfX = 0;
    atlas->shelfY += atlas->shelfHeight;
    atlas->shelfHeight = 0;
  }
  if (!atlas || atlas->shelfY + h > kAtlasSize) {
    auto fresh = std::make_unique<Atlas>();
    fresh->texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STATIC, kAtlasSize, kAtlasSize);
    if (!fresh->texture) return false;
    SDL_SetTextureBlendMode(fresh->texture, SDL_BLENDMODE_BLEND);
    // Clear texels are transparent white rather than black, so filtering at glyph edges does not
    // darken them.
    std::vector<Uint32> clear(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0x00FFFFFFu);
    SDL_UpdateTexture(fresh->texture, nullptr, clear.data(), kAtlasSize * 4);
    if (m_painter) fresh->texels = CpuImage(clear.data(), kAtlasSize, kAtlasSize, kAtlasSize * 4);
    atlas = fresh.get();
    m_atlases.push_back(std::move(fresh));
    f.atlas = atlas;
  }
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(bitmap, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  out.texture = atlas->texture;
  out.source = {atlas->shelfX, atlas->shelfY, bitmap->w, bitmap->h};
  SDL_UpdateTexture(atlas->texture, &out.source, argb->pixels, argb->pitch);
  if (!atlas->texels.empty()) {
    // Let the painter finish before the texels it may be reading change.
    m_painter->wait();
    atlas->texels.update(out.source, argb->pixels, argb->pitch);
  }
  SDL_FreeSurface(argb);
  atlas->shelfX += w;
  atlas->shelfHeight = std::max(atlas->shelfHeight, h);
  return true;
}

const SdlGlyph* SdlFonts::glyph(const std::string& lang, int size, char32_t cp, bool bold) {
  Face* f = face(lang, size, bold);
  if (!f->font) return nullptr;
  auto it = f->glyphs.find(cp);
  // Misses are cached too. A glyph with an advance but no texture still counts, so text moves on
  // past it; callers must check the texture before drawing.
  if (it != f->glyphs.end())
    return it->second.texture || it->second.advance > 0 ? &it->second : nullptr;
  SdlGlyph g;
  int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
  if (TTF_GlyphIsProvided32(f->font, cp) &&
      TTF_GlyphMetrics32(f->font, cp, &minX, &maxX, &minY, &maxY, &advance) == 0) {
    g.advance = static_cast<float>(advance);
    // Rendered glyph surfaces span the whole line height, so the offset is only the bearing.
    if (SDL_Surface* bitmap =
            TTF_RenderGlyph32_Blended(f->font, cp, SDL_Color{255, 255, 255, 255})) {
      if (!place(*f, bitmap, g)) g.texture = nullptr;
      SDL_FreeSurface(bitmap);
    }
  }
  // References into an unordered_map survive later insertions, so the returned pointer stays valid
  // as more glyphs are added.
  auto& stored = f->glyphs.emplace(cp, g).first->second;
  return stored.texture || stored.advance > 0 ? &stored : nullptr;
}

const CpuImage* SdlFonts::cpuImage(SDL_Texture* texture) const {
  for (const auto& atlas : m_atlases)
    if (atlas->texture == texture) return atlas->texels.empty() ? nullptr : &atlas->texels;
  return nullptr;
}

float SdlFonts::lineSkip(const std::string& lang, int size, bool bold) {
  Face* f = face(lang, size, bold);
  // Without a font the size itself stands in, so lines still get a height.
  return f->font ? static_cast<float>(TTF_FontHeight(f->font)) : static_cast<float>(size);
}

// Sums advances at the raster size and scales them: at 20 pixels the raster size is 24, so an
// advance of 12 counts as 10. Measuring goes through glyph(), so it also renders and places glyphs
// not seen before.
float SdlFonts::width(std::string_view text, float pixels, const std::string& lang, bool bold) {
  const int size = rasterSize(pixels);
  const float scale = pixels / static_cast<float>(size);
  float total = 0;
  for (size_t i = 0; i < text.size();) {
    const char32_t cp = nextCodePoint(text, i);
    if (const SdlGlyph* g = glyph(lang, size, cp, bold)) total += g->advance * scale;
  }
  return total;
}
