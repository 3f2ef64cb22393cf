/*
 * Connects a label's fields to the text layout engine: the string becomes styled runs, the fields
 * become layout settings, and both go to TextLayout::Lay. Best fit repeats that layout at falling
 * sizes, while the preferred sizes run it in an unbounded box and keep only the measured extent.
 * Nothing is cached, so each call lays the text out again.
 */
#include "engine/ui/Text.h"

#include <limits>

#include "engine/ui/RectTransform.h"

namespace {
std::string& defaultLang() {
  static std::string lang = "en";
  return lang;
}

// Taking the runs by value leaves the caller's list unscaled for the next try. Runs without a size
// of their own are skipped because they follow the settings' font size.
std::vector<RichRun> scaled(std::vector<RichRun> runs, float ratio) {
  for (RichRun& run : runs)
    if (run.size) *run.size *= ratio;
  return runs;
}
}  // namespace

const std::string& Text::defaultLanguage() {
  return defaultLang();
}
void Text::setDefaultLanguage(std::string lang) {
  defaultLang() = std::move(lang);
}

const std::string& Text::effectiveLanguage() const {
  return language.empty() ? defaultLang() : language;
}

std::vector<RichRun> Text::runs() const {
  return supportRichText ? RichText::Parse(text) : RichText::Plain(text);
}

TextLayoutSettings Text::settingsFor(Vector2 box, float size) const {
  TextLayoutSettings s;
  s.fontSize = size;
  s.color = drawColor();
  s.box = box;
  s.alignment = alignment;
  s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
  s.lineSpacing = lineSpacing;
  s.lang = effectiveLanguage();
  return s;
}

TextLayoutResult Text::layout() const {
  const RectTransform* rt = rectTransform();
  const Vector2 box = rt ? rt->rect().size() : Vector2(0, 0);
  const std::vector<RichRun> base = runs();
  if (!resizeTextForBestFit) return TextLayout::Lay(base, settingsFor(box, float(fontSize)));
  // Largest size that fits; tagged sizes shrink in proportion.
  for (int size = std::min(resizeTextMaxSize, fontSize); size > resizeTextMinSize; --size) {
    // Tagged sizes keep their relation to the font: at size 12 of 14, a tag of 28 becomes 24.
    const float ratio = fontSize > 0 ? float(size) / float(fontSize) : 1.0f;
    TextLayoutResult r = TextLayout::Lay(scaled(base, ratio), settingsFor(box, float(size)));
    if (r.fits) return r;
  }
  const float ratio = fontSize > 0 ? float(resizeTextMinSize) / float(fontSize) : 1.0f;
  return TextLayout::Lay(scaled(base, ratio), settingsFor(box, float(resizeTextMinSize)));
}

float Text::preferredWidth() const {
  const float unbounded = std::numeric_limits<float>::max();
  TextLayoutSettings s = settingsFor({unbounded, unbounded}, float(fontSize));
  s.wrap = false;
  return TextLayout::Lay(runs(), s).size.x;
}

float Text::preferredHeight() const {
  const RectTransform* rt = rectTransform();
  // Height depends on where lines wrap, so the current width is used; without a rectangle the text
  // wraps nowhere.
  const float width = rt ? rt->rect().width : std::numeric_limits<float>::max();
  TextLayoutSettings s = settingsFor({width, std::numeric_limits<float>::max()}, float(fontSize));
  s.truncate = false;
  return TextLayout::Lay(runs(), s).size.y;
}
