/*
 * Sums a rough width in ems per code point and scales it by the font size, ignoring the language:
 * "A b" at size 10 measures 14.
 */
#include "engine/platform/headless/EstimatedFontMetrics.h"

float EstimatedFontMetrics::width(std::string_view text, float fontSize, const std::string&,
                                  bool bold) const {
  float ems = 0;
  for (size_t i = 0; i < text.size();) {
    const char32_t c = nextCodePoint(text, i);
    ems += isWideCodePoint(c) ? 1.0f : (c == U' ' ? 0.3f : 0.55f);
  }
  return ems * fontSize * (bold ? 1.05f : 1.0f);
}

float EstimatedFontMetrics::lineHeight(float fontSize, const std::string&) const {
  return fontSize * 1.2f;
}
