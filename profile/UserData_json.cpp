// The record's JSON text form.
#include <limits>
#include <nlohmann/json.hpp>

#include "profile/UserData.h"

namespace {
using Json = nlohmann::ordered_json;

// A field that cannot be read makes the whole record unreadable.
struct BadField {};

Json toJsonValue(int value) {
  return value;
}
Json toJsonValue(const DateTime& value) {
  return value.toIsoText();
}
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

void readValue(const Json& j, int& out) {
  if (!j.is_number_integer()) throw BadField{};
  if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
    throw BadField{};
  const auto v = j.get<int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) throw BadField{};
  out = static_cast<int>(v);
}

void readValue(const Json& j, DateTime& out) {
  if (!j.is_string()) throw BadField{};
  const auto date = DateTime::parseIso(j.get_ref<const std::string&>());
  if (!date) throw BadField{};
  out = *date;
}

void readValue(const Json& j, std::optional<std::string>& out) {
  if (j.is_null()) return out.reset();
  if (!j.is_string()) throw BadField{};
  out = j.get<std::string>();
}

void readValue(const Json& j, std::vector<int>& out) {
  out.clear();
  if (j.is_null()) return;
  if (!j.is_array()) throw BadField{};
  for (const Json& item : j) readValue(item, out.emplace_back());
}

void readValue(const Json& j, LevelData& out) {
  if (!j.is_object()) throw BadField{};
  out = LevelData{};
  if (auto it = j.find("score"); it != j.end()) readValue(*it, out.score);
  if (auto it = j.find("usetime"); it != j.end()) readValue(*it, out.usetime);
}

int readKey(const std::string& text) {
  size_t used = 0;
  long long key = 0;
  try {
    key = std::stoll(text, &used, 10);
  } catch (const std::exception&) {
    throw BadField{};
  }
  if (used != text.size() || key < std::numeric_limits<int>::min() ||
      key > std::numeric_limits<int>::max())
    throw BadField{};
  return static_cast<int>(key);
}

template <class V>
void readValue(const Json& j, OrderedIntMap<V>& out) {
  out.clear();
  if (j.is_null()) return;
  if (!j.is_object()) throw BadField{};
  for (const auto& [keyText, value] : j.items()) readValue(value, out[readKey(keyText)]);
}
}  // namespace

std::string UserData::toJson() const {
  Json j = Json::object();
  visitFields(*this, [&](const char* name, const auto& field) { j[name] = toJsonValue(field); });
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<UserData> UserData::fromJson(const std::string& text) {
  const Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  UserData record;
  try {
    visitFields(record, [&](const char* name, auto& field) {
      if (auto it = j.find(name); it != j.end()) readValue(*it, field);
    });
  } catch (const BadField&) {
    return std::nullopt;
  }
  return record;
}
