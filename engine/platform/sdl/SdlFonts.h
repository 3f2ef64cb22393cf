#pragma once
// Fonts for the SDL backend: faces found with fontconfig, glyphs cached in texture atlases.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CpuImage;
class CpuRaster;

/// One glyph as stored in an atlas: where it is and how it sits on the pen line.
struct SdlGlyph {
  SDL_Texture* texture = nullptr;
  SDL_Rect source{0, 0, 0, 0};
  /// Offset of the bitmap's top-left from the pen position on the line's top, in atlas pixels.
  float offsetX = 0;
  float advance = 0;
};

/// Faces per language ("ch", "zh", "ja", "ko" take the CJK face with their regional shapes;
/// every other code the Latin/Cyrillic face), each rasterised at a few pixel sizes.
/// Glyphs are white; callers tint them with vertex colours.
class SdlFonts {
 public:
  explicit SdlFonts(SDL_Renderer* renderer);
  ~SdlFonts();
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  /// False when no face could be opened (text then draws nothing).
  bool ok() const { return m_ok; }
  /// The raster size that serves text drawn at `pixels` high.
  static int rasterSize(float pixels);
  /// The glyph of `codePoint` at raster size `size` (see rasterSize); null when the face lacks it.
  const SdlGlyph* glyph(const std::string& lang, int size, char32_t codePoint, bool bold);
  /// Distance between line tops at raster size `size`.
  float lineSkip(const std::string& lang, int size, bool bold);
  /// Advance width of UTF-8 text at `pixels` high.
  float width(std::string_view text, float pixels, const std::string& lang, bool bold);

  /// Keeps a copy of every atlas's texels from now on, for `painter` to paint from on the CPU;
  /// before the first glyph, so that every atlas has one. Texels change only once the
  /// painter's paint under way is done.
  void keepTexels(CpuRaster& painter) { m_painter = &painter; }
  /// The texels of one of the atlases when they are kept; null for any other texture.
  const CpuImage* cpuImage(SDL_Texture* texture) const;

  /// Path and face index fontconfig picks for a language code; empty path when none.
  static std::pair<std::string, int> findFace(const std::string& lang, bool bold);

 private:
  struct Face;
  struct Atlas;
  Face* face(const std::string& lang, int size, bool bold);
  Face* lookupFace(const std::string& lang, int size, bool bold);
  bool place(Face& f, SDL_Surface* bitmap, SdlGlyph& out);

  SDL_Renderer* m_renderer;
  bool m_ok = false;
  CpuRaster* m_painter = nullptr;
  std::map<std::string, std::unique_ptr<Face>> m_faces;
  std::vector<std::unique_ptr<Atlas>> m_atlases;
  Face* m_last = nullptr;
  std::string m_lastLang;
  int m_lastSize = 0;
  bool m_lastBold = false;
};
