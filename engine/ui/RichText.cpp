/*
 * Splits marked-up text into styled runs by scanning for '<' and '>' pairs while carrying the
 * current style along. Parse passes each tag body to handleTag, which either changes the style and
 * the stack of open tags or refuses; after a refusal the '<' is output as text. Tags still open at
 * the end style the remaining text.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace {
struct Style {
  std::optional<Color> color;
  std::optional<float> size;
  bool bold = false;
  bool italic = false;
};

struct OpenTag {
  std::string name;
  // The style in force before the tag; closing the tag puts it back, so nested tags of one kind
  // unwind correctly.
  Style before;
};

bool sameStyle(const RichRun& run, const Style& s) {
  return run.color == s.color && run.size == s.size && run.bold == s.bold && run.italic == s.italic;
}

void append(std::vector<RichRun>& runs, std::string_view text, const Style& s) {
  if (text.empty()) return;
  if (!runs.empty() && sameStyle(runs.back(), s)) {
    runs.back().text.append(text);
    return;
  }
  runs.push_back({std::string(text), s.color, s.size, s.bold, s.italic});
}

std::optional<float> parseSize(std::string_view v) {
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The whole value must be a positive integer: "12px", "1.5" and "0" are all refused.
  if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return std::nullopt;
  return static_cast<float>(n);
}

// Applies an opening tag to `s`; false when the tag is not one we understand.
bool applyOpen(std::string_view name, std::string_view value, Style& s) {
  if ((name == "b" || name == "i") && value.empty()) {
    (name == "b" ? s.bold : s.italic) = true;
    return true;
  }
  if (name == "color") {
    auto c = RichText::ParseHexColor(value);
    if (c) s.color = c;
    return c.has_value();
  }
  if (name == "size") {
    auto n = parseSize(value);
    if (n) s.size = n;
    return n.has_value();
  }
  return false;
}

// Handles the tag body between '<' and '>'; false leaves it as literal text.
bool handleTag(std::string_view body, Style& style, std::vector<OpenTag>& open) {
  if (!body.empty() && body.front() == '/') {
    // Only the innermost open tag can be closed, so in "<b><i>x</b>" the "</b>" stays as text.
    if (open.empty() || open.back().name != body.substr(1)) return false;
    style = open.back().before;
    open.pop_back();
    return true;
  }
  const size_t eq = body.find('=');
  const std::string_view name = body.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? "" : body.substr(eq + 1);
  // The tag is tried on a copy, so a refused one leaves the current style untouched.
  Style next = style;
  if (!applyOpen(name, value, next)) return false;
  open.push_back({std::string(name), style});
  style = next;
  return true;
}
}  // namespace

std::optional<Color> RichText::ParseHexColor(std::string_view hash) {
  if (hash.size() != 7 && hash.size() != 9) return std::nullopt;
  if (hash.front() != '#') return std::nullopt;
  uint32_t v = 0;
  auto [end, ec] = std::from_chars(hash.data() + 1, hash.data() + hash.size(), v, 16);
  // Checking the end catches a bad digit part-way, as in "#12x456".
  if (ec != std::errc() || end != hash.data() + hash.size()) return std::nullopt;
  // Six digits are given full alpha: "#ff8000" becomes 0xff8000ff, that is 1, about 0.5, 0 and 1.
  if (hash.size() == 7) v = (v << 8) | 0xff;
  return Color{((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f,
               (v & 255) / 255.0f};
}

std::vector<RichRun> RichText::Parse(std::string_view text) {
  std::vector<RichRun> runs;
  std::vector<OpenTag> open;
  Style style;
  size_t i = 0;
  while (i < text.size()) {
    const size_t lt = text.find('<', i);
    if (lt == std::string_view::npos) break;
    const size_t gt = text.find('>', lt + 1);
    if (gt == std::string_view::npos) break;
    // Text ahead of the tag is output before handleTag can change the style.
    append(runs, text.substr(i, lt - i), style);
    const Style before = style;
    if (handleTag(text.substr(lt + 1, gt - lt - 1), style, open)) {
      i = gt + 1;
    } else {
      // Not a tag: keep the '<' as text and look for the next one after it.
      append(runs, "<", before);
      // Resuming right after the '<' lets a real tag inside the refused stretch still be found: in
      // "a < <b>x</b>" the first body is " <b", and the second '<' then opens the bold tag.
      i = lt + 1;
    }
  }
  // Takes in the rest of the text, including a '<' that has no '>' after it.
  append(runs, text.substr(std::min(i, text.size())), style);
  return runs;
}

std::vector<RichRun> RichText::Plain(std::string_view text) {
  std::vector<RichRun> runs;
  if (!text.empty()) {
    RichRun run;
    run.text = text;
    runs.push_back(std::move(run));
  }
  return runs;
}
