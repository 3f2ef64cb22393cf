#pragma once
// Text measurement from the faces the window draws with: the SDL backend's FontMetrics.
#include "engine/platform/sdl/SdlFonts.h"
#include "engine/ui/FontMetrics.h"

/// Text widths from the fonts the window draws with.
class SdlFontMetrics : public FontMetrics {
 public:
  explicit SdlFontMetrics(SdlFonts& fonts) : m_fonts(fonts) {}
  float width(std::string_view text, float fontSize, const std::string& lang,
              bool bold) const override {
    return m_fonts.width(text, fontSize, lang, bold);
  }
  float lineHeight(float fontSize, const std::string& lang) const override {
    const int raster = SdlFonts::rasterSize(fontSize);
    return m_fonts.lineSkip(lang, raster, false) * fontSize / static_cast<float>(raster);
  }

 private:
  SdlFonts& m_fonts;
};
