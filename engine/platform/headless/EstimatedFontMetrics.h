#pragma once
// The headless default for text measurement, so layout works without any font.
#include "engine/ui/FontMetrics.h"

/// A deterministic estimate: wide scripts (CJK, Hangul, kana) one em per character, spaces
/// 0.3 em, everything else 0.55 em; lines 1.2 em apart.
class EstimatedFontMetrics : public FontMetrics {
 public:
  float width(std::string_view text, float fontSize, const std::string& lang,
              bool bold) const override;
  float lineHeight(float fontSize, const std::string& lang) const override;
};
