/*
 * Looks up a text by id and fills its numbered placeholders. GetLangWith fetches the pattern from
 * the loaded language, and Format walks it once, copying plain characters and handing each "{...}"
 * to parsePlaceholder. The value then writes itself through toText, and aligned pads the result.
 * Bad input never stops the walk: a placeholder that can't be filled is copied as written, and a
 * format that can't be used gives the plain form.
 */
#include "boot/Language.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "boot/XmlRow.h"
#include "boot/gameRoot.h"
#include "engine/core/Debug.h"

namespace {
std::string printed(double v, int decimals) {
  // The longest finite value has 309 digits before the point; with a sign, the point and at most
  // 99 + 24 decimals, that is 434 characters, so 512 is enough. Raising the limit in precisionOf
  // or the extra digits in `fixed` needs a new count.
  char text[512];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// A value halfway between two outputs rounds away from zero ("F0" of 2.5 is "3"), where
// printf would round it to even.
std::string fixed(double v, int decimals) {
  // Infinity and NaN print without a point, which the search below relies on.
  if (!std::isfinite(v)) return printed(v, decimals);
  // Prints 24 more digits to see what is cut off. For 2.5 with 0 decimals the tail is a 5 and 23
  // zeros, so the value is halfway; the next double away from zero then prints as "3".
  const std::string finer = printed(v, decimals + 24);
  const size_t cut = finer.find('.') + 1 + static_cast<size_t>(decimals);
  const bool halfway = finer.compare(cut, std::string::npos, "5" + std::string(23, '0')) == 0;
  if (!halfway) return printed(v, decimals);
  const double away = std::nextafter(v, v < 0 ? -HUGE_VAL : HUGE_VAL);
  return printed(away, decimals);
}

std::string grouped(double v, int decimals) {
  std::string plain = fixed(std::fabs(v), decimals);
  const size_t point = plain.find('.');
  const size_t intEnd = point == std::string::npos ? plain.size() : point;
  // Works leftwards from the point, so earlier inserts don't shift the later ones: "1234567.5"
  // becomes "1234,567.5", then "1,234,567.5". Stopping at 3 avoids a leading comma.
  for (size_t at = intEnd; at > 3; at -= 3) plain.insert(at - 3, ",");
  // A negative value that rounds to nothing loses its sign: -0.001 with 2 decimals is "0.00".
  const bool negative = v < 0 && plain.find_first_not_of("0.,") != std::string::npos;
  return negative ? "-" + plain : plain;
}

std::string shortest(double v) {
  char text[64];
  // Without a precision, to_chars writes the fewest digits that read back as the same double, so
  // 0.1 stays "0.1".
  const auto result = std::to_chars(text, text + sizeof text, v);
  return std::string(text, result.ptr);
}

std::string padded(long long v, int digits) {
  std::string text = std::to_string(v < 0 ? -v : v);
  // The sign is not counted as a digit: -7 with 3 digits is "-007".
  if (static_cast<int>(text.size()) < digits) text.insert(0, digits - text.size(), '0');
  return v < 0 ? "-" + text : text;
}

// The precision of a standard format such as "F2"; `fallback` when no digits follow.
bool precisionOf(std::string_view format, int fallback, int& out) {
  if (format.size() == 1) {
    out = fallback;
    return true;
  }
  std::int32_t digits = 0;
  if (!XmlRow::parseInt(format.substr(1), digits) || digits < 0 || digits > 99) return false;
  out = digits;
  return true;
}
}  // namespace

std::string LangValue::toText(std::string_view format) const {
  // A text ignores its format.
  if (const auto* text = std::get_if<std::string>(&m_value)) return *text;
  const bool whole = std::holds_alternative<long long>(m_value);
  const double real =
      whole ? static_cast<double>(std::get<long long>(m_value)) : std::get<double>(m_value);
  const std::string plain = whole ? std::to_string(std::get<long long>(m_value)) : shortest(real);
  if (format.empty()) return plain;
  int precision = 0;
  switch (format.front()) {
    case 'F':
    case 'f':
      return precisionOf(format, 2, precision) ? fixed(real, precision) : plain;
    case 'N':
    case 'n':
      return precisionOf(format, 2, precision) ? grouped(real, precision) : plain;
    case 'D':
    case 'd':
      if (whole && precisionOf(format, 0, precision))
        return padded(std::get<long long>(m_value), precision);
      return plain;
    default:
      return plain;
  }
}

namespace {
struct Placeholder {
  size_t index = 0;
  int alignment = 0;
  std::string_view format;
};

bool parsePlaceholder(std::string_view inside, Placeholder& out) {
  // The colon is split off first, so a comma inside the format is not taken for a width: "0,5:F1"
  // gives index 0, alignment 5 and format "F1".
  const size_t colon = inside.find(':');
  if (colon != std::string_view::npos) out.format = inside.substr(colon + 1);
  std::string_view head = inside.substr(0, colon);
  const size_t comma = head.find(',');
  if (comma != std::string_view::npos) {
    std::int32_t alignment = 0;
    if (!XmlRow::parseInt(head.substr(comma + 1), alignment)) return false;
    // A text's width of two thousand million would build a string of that size.
    out.alignment = std::clamp(alignment, -Language::kMaxAlignment, Language::kMaxAlignment);
    head = head.substr(0, comma);
  }
  std::int32_t index = -1;
  // parseInt accepts negative numbers, and a negative index would turn into a huge size_t.
  if (head.empty() || head.front() == '-' || !XmlRow::parseInt(head, index)) return false;
  out.index = static_cast<size_t>(index);
  return true;
}

std::string aligned(std::string text, int alignment) {
  const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
  if (text.size() >= width) return text;
  const std::string fill(width - text.size(), ' ');
  // A negative alignment puts the text on the left and a positive one on the right, as in "{0,-5}"
  // and "{0,5}".
  return alignment < 0 ? text + fill : fill + text;
}
}  // namespace

std::string Language::Format(std::string_view pattern, const std::vector<LangValue>& values,
                             std::string* unfilled) {
  std::string out;
  auto note = [&](std::string_view placeholder) {
    if (unfilled && unfilled->empty()) *unfilled = std::string(placeholder);
  };
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}". A single "}"
    // is copied like any other character.
    const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
    if ((c == '{' || c == '}') && doubled) {
      out += c;
      i += 2;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    const size_t close = pattern.find('}', i + 1);
    // Without a closing brace this is the rest of the pattern, which is then copied whole and ends
    // the loop.
    const std::string_view whole =
        pattern.substr(i, close == std::string_view::npos ? close : close - i + 1);
    Placeholder placeholder;
    // The order of the tests matters: only with a closing brace is `whole` at least two characters
    // long, as the substr needs.
    if (close == std::string_view::npos ||
        !parsePlaceholder(whole.substr(1, whole.size() - 2), placeholder) ||
        placeholder.index >= values.size()) {
      note(whole);
      out += whole;
    } else {
      out += aligned(values[placeholder.index].toText(placeholder.format), placeholder.alignment);
    }
    i += whole.size();
  }
  return out;
}

int Language::TextId(std::string_view decimal) {
  int id = 0;
  const auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), id);
  // Trailing characters make the text no id: "12a" gives 0, not 12.
  return error == std::errc() && end == decimal.data() + decimal.size() ? id : 0;
}

std::string Language::GetLangWith(int nMsgID, const std::vector<LangValue>& values) {
  if (!gameRoot::inst) return {};
  const std::string* text = gameRoot::inst->langXML.find(nMsgID);
  if (!text) return {};
  std::string unfilled;
  std::string result = Format(*text, values, &unfilled);
  if (!unfilled.empty())
    Debug::LogError("[boot] Language: text " + std::to_string(nMsgID) + " has no value for " +
                    unfilled);
  return result;
}
