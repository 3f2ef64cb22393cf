/*
 * Reads typed values out of one row's attributes and remembers the first failure. Each read method
 * does nothing once an error is set, so a caller can list all its reads and look at ok() and
 * error() once at the end. The static parsers keep no state and leave their output untouched when
 * they refuse a text.
 */
#include "boot/XmlRow.h"

#include <charconv>
#include <cmath>

namespace {
std::string quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}
}  // namespace

bool XmlRow::has(const char* name) const {
  return static_cast<bool>(m_node.attribute(name));
}

std::string XmlRow::text(const char* name) const {
  return m_node.attribute(name).as_string();
}

void XmlRow::fail(std::string problem) {
  if (m_error.empty()) m_error = std::move(problem);
}

void XmlRow::readInt(const char* name, std::int32_t& out) {
  if (!ok()) return;
  if (!has(name)) return fail(std::string("attribute \"") + name + "\" is missing");
  const std::string value = text(name);
  if (!parseInt(value, out))
    fail(std::string("attribute \"") + name + "\" is not an integer: " + quoted(value));
}

void XmlRow::readOptionalInt(const char* name, std::int32_t& out) {
  // A missing attribute also reads as empty text, so one test covers both cases and `out` keeps
  // its value.
  if (!ok() || text(name).empty()) return;
  readInt(name, out);
}

void XmlRow::readIntList(const char* name, std::vector<std::int32_t>& out) {
  if (!ok()) return;
  const std::string value = text(name);
  // "0" stands for an empty list here, while readRequiredIntList turns it into a list holding one
  // 0.
  if (value.empty() || value == "0") return;
  parseIntList(name, value, out);
}

void XmlRow::readRequiredIntList(const char* name, std::vector<std::int32_t>& out) {
  if (!ok()) return;
  if (!has(name)) return fail(std::string("attribute \"") + name + "\" is missing");
  // Empty text is an error here, because split returns one empty piece that parseInt refuses.
  parseIntList(name, text(name), out);
}

bool XmlRow::parseIntList(const char* name, const std::string& value,
                          std::vector<std::int32_t>& out) {
  for (std::string_view piece : split(value, ',')) {
    std::int32_t v = 0;
    if (!parseInt(piece, v)) {
      fail(std::string("attribute \"") + name + "\" holds a non-integer " + quoted(piece) + ": " +
           quoted(value));
      return false;
    }
    // Pieces are appended as they are read, so after a failure `out` still holds those before the
    // bad one.
    out.push_back(v);
  }
  return true;
}

void XmlRow::readFloatList(const char* name, std::vector<float>& out) {
  if (!ok()) return;
  const std::string value = text(name);
  if (value.empty() || value == "0") return;
  for (std::string_view piece : split(value, ',')) {
    float v = 0;
    if (!parseFloat(piece, v))
      return fail(std::string("attribute \"") + name + "\" holds a non-number " + quoted(piece) +
                  ": " + quoted(value));
    out.push_back(v);
  }
}

bool XmlRow::parseInt(std::string_view text, std::int32_t& out) {
  // from_chars does not take a leading plus, so one is removed first; a second one is refused.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  const char* end = text.data() + text.size();
  std::int32_t v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), end, v, 10);
  // Both tests are needed: `ec` catches text that doesn't start as a number or overflows int32,
  // and `ptr` catches leftovers as in "12a".
  if (ec != std::errc() || ptr != end) return false;
  out = v;
  return true;
}

bool XmlRow::parseFloat(std::string_view text, float& out) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+') return false;
  const char* end = text.data() + text.size();
  float v = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), end, v, std::chars_format::fixed);
  // The fixed format stops at an exponent, so "1e5" fails on its leftover. "inf" and "nan" do
  // parse, and isfinite refuses them.
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// The pieces point into `text`, which must outlive them. "1,,2" gives three pieces, the middle one
// empty.
std::vector<std::string_view> XmlRow::split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}
