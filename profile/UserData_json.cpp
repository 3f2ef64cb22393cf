// The record's JSON text form.
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "profile/UserData.h"

namespace {
using Json = nlohmann::ordered_json;

Json toJsonValue(int value) {
  return value;
}
Json toJsonValue(const DateTime& value) {
  return value.toIsoText();
}
// A missing text is written as JSON null, which its reader turns back into a missing text.
Json toJsonValue(const std::optional<std::string>& value) {
  return value ? Json(*value) : Json();
}
Json toJsonValue(const std::vector<int>& value) {
  return value;
}
Json toJsonValue(const LevelData& value) {
  Json j = Json::object();
  j["score"] = value.score;
  j["usetime"] = value.usetime;
  return j;
}
// JSON object keys are text, so the int keys are written in decimal; readKey turns them back. The
// overloads for V must stand above this template to be found.
template <class V>
Json toJsonValue(const OrderedIntMap<V>& map) {
  Json j = Json::object();
  // The keys are unique already: append without the object's linear key search.
  auto& members = static_cast<Json::object_t::Container&>(j.get_ref<Json::object_t&>());
  members.reserve(map.size());
  for (const auto& [key, value] : map)
    members.emplace_back(std::to_string(key), toJsonValue(value));
  return j;
}

// The record nests three deep (record, level results, one result). The JSON library builds and
// frees documents recursively, so text nested far deeper is refused before it is parsed.
constexpr int kMaxNesting = 8;

// Scans the raw text once, counting open brackets outside strings, and stops at the ninth open
// level.
bool nestsTooDeep(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxNesting) return true;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return false;
}

// Each reader returns false when the value is not of its field's form; one such field makes
// the whole record unreadable.
bool readValue(const Json& j, int& out) {
  // A number written with a fraction or exponent, such as 3.0, is not an integer to the library
  // and is refused.
  if (!j.is_number_integer()) return false;
  // Tested before the signed read below, where a huge unsigned value would wrap:
  // 18446744073709551615 would become -1 and pass the range check.
  if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
    return false;
  const auto v = j.get<int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

bool readValue(const Json& j, DateTime& out) {
  if (!j.is_string()) return false;
  const auto date = DateTime::parseIso(j.get_ref<const std::string&>());
  if (!date) return false;
  out = *date;
  return true;
}

bool readValue(const Json& j, std::optional<std::string>& out) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

// Null reads as an empty list. One bad item fails the whole list, which may by then be partly
// filled.
bool readValue(const Json& j, std::vector<int>& out) {
  out.clear();
  if (j.is_null()) return true;
  if (!j.is_array()) return false;
  for (const Json& item : j)
    if (!readValue(item, out.emplace_back())) return false;
  return true;
}

// An absent member counts as success and leaves `out` alone, so a level result without it keeps
// the zero set by its reader.
bool readMember(const Json& j, const char* name, int& out) {
  auto it = j.find(name);
  return it == j.end() || readValue(*it, out);
}

bool readValue(const Json& j, LevelData& out) {
  out = LevelData{};
  return j.is_object() && readMember(j, "score", out.score) &&
         readMember(j, "usetime", out.usetime);
}

// The whole text must be one int: "12" is read, while "12a" stops before the end, "99999999999" is
// out of range and an empty text has no digits.
bool readKey(const std::string& text, int& key) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  if (text.empty() || ec != std::errc() || ptr != end) return false;
  key = value;
  return true;
}

template <class V>
bool readValue(const Json& j, OrderedIntMap<V>& out) {
  out.clear();
  if (j.is_null()) return true;
  if (!j.is_object()) return false;
  for (const auto& [keyText, value] : j.items()) {
    int key = 0;
    // out[key] creates the entry first and the reader then fills it in place, so entries follow
    // the order of the file.
    if (!readKey(keyText, key) || !readValue(value, out[key])) return false;
  }
  return true;
}
}  // namespace

std::string UserData::toJson() const {
  Json j = Json::object();
  visitFields(*this, [&](const char* name, const auto& field) { j[name] = toJsonValue(field); });
  // Indent -1 puts everything on one line. The replace handler swaps invalid UTF-8 for the
  // replacement character, where the default would throw and the save would fail.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Depth is checked first, then the text is parsed with exceptions off, so bad JSON comes back as a
// discarded value. Fields are read into a local record, so a half-read one never reaches the
// caller.
std::optional<UserData> UserData::fromJson(const std::string& text) {
  if (nestsTooDeep(text)) return std::nullopt;
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  UserData record;
  bool readable = true;
  visitFields(record, [&](const char* name, auto& field) {
    // After the first failure `readable` stays false and later fields are not read. Names absent
    // from the text keep their defaults.
    if (auto it = j.find(name); readable && it != j.end()) readable = readValue(*it, field);
  });
  if (!readable) return std::nullopt;
  return record;
}
