/*
 * Holds the text metrics in use, with an estimate to fall back on, and decodes and classifies the
 * code points of UTF-8 text.
 */
#include "engine/ui/FontMetrics.h"

#include "engine/platform/headless/EstimatedFontMetrics.h"

namespace {
std::unique_ptr<FontMetrics>& installed() {
  static std::unique_ptr<FontMetrics> metrics;
  return metrics;
}
}  // namespace

const FontMetrics& FontMetrics::current() {
  static const EstimatedFontMetrics estimate;
  if (installed()) return *installed();
  return estimate;
}

void FontMetrics::install(std::unique_ptr<FontMetrics> metrics) {
  // Destroys the metrics installed before, so a reference obtained from current() must not be kept
  // across this call.
  installed() = std::move(metrics);
}

char32_t nextCodePoint(std::string_view text, size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  // The lead byte tells how many bytes follow. The caller must keep i inside the text; a sequence
  // cut off by its end is read as a single byte.
  int extra = b0 >= 0xf0 ? 3 : b0 >= 0xe0 ? 2 : b0 >= 0xc0 ? 1 : 0;
  if (extra && i + extra >= text.size()) extra = 0;
  // The mask keeps the lead byte's payload: for 0xC3 0xA9, 0xC3 & 0x1f is 3, and (3 << 6) | 0x29
  // gives 0xE9.
  char32_t c = extra == 0 ? b0 : (b0 & (0x3f >> extra));
  for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
  i += 1 + extra;
  return c;
}

bool isWideCodePoint(char32_t c) {
  return (c >= 0x1100 && c <= 0x11ff) || (c >= 0x2e80 && c <= 0x9fff) ||
         (c >= 0xac00 && c <= 0xd7af) || (c >= 0xf900 && c <= 0xfaff) ||
         (c >= 0xff00 && c <= 0xffef);
}
