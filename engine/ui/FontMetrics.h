#pragma once
// How wide text is: the seam between text layout and the fonts the backend draws with.
#include <memory>
#include <string>
#include <string_view>

/// Measures in the same units as the font size (canvas units when laying out).
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  /// Advance width of UTF-8 `text` at `fontSize` in the face used for language `lang`.
  virtual float width(std::string_view text, float fontSize, const std::string& lang,
                      bool bold) const = 0;
  /// Distance between baselines of single-spaced lines at `fontSize`.
  virtual float lineHeight(float fontSize, const std::string& lang) const = 0;

  /// The metrics in use; the headless estimate until the engine installs its backend's.
  static const FontMetrics& current();
  /// Installs real metrics (null restores the estimate).
  static void install(std::unique_ptr<FontMetrics> metrics);
};

/// Decodes the UTF-8 code point at `i` and moves `i` past it (a bad byte reads as itself).
char32_t nextCodePoint(std::string_view text, size_t& i);
/// True for code points drawn one em wide and breakable between (CJK, kana, Hangul, full width).
bool isWideCodePoint(char32_t c);
