/*
 * Keeps the preferences as one JSON object in memory, loaded on first access and written back
 * whole after each change. The accessors go through values(), which does the loading, and Reload()
 * drops the memory copy so that the next access reads the file again.
 */
#include "engine/storage/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/storage/Storage.h"

namespace {
struct Prefs {
  bool loaded = false;
  nlohmann::json values = nlohmann::json::object();
};
Prefs g_prefs;

std::string prefsPath() {
  return Storage::persistentDataPath() + "/prefs.json";
}

nlohmann::json& values() {
  if (!g_prefs.loaded) {
    // Set before reading, so a missing or bad file is tried once, not on each access, until
    // Reload().
    g_prefs.loaded = true;
    std::string text;
    if (Storage::readFile(prefsPath(), text)) {
      // With exceptions off, malformed text gives a discarded value, which fails the object test.
      auto parsed = nlohmann::json::parse(text, nullptr, false);
      if (parsed.is_object()) {
        g_prefs.values = std::move(parsed);
      } else {
        Debug::LogError("[storage] prefs: " + prefsPath() +
                        " is not a JSON object; starting with defaults");
      }
    }
  }
  return g_prefs.values;
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int fallback) {
  auto& v = values();
  auto it = v.find(key);
  // A number stored as 2.0 is not an integer and gives the fallback here, while GetFloat accepts
  // integers too.
  return (it != v.end() && it->is_number_integer()) ? it->get<int>() : fallback;
}

float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
  auto& v = values();
  auto it = v.find(key);
  return (it != v.end() && it->is_number()) ? it->get<float>() : fallback;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
  auto& v = values();
  auto it = v.find(key);
  return (it != v.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  values()[key] = value;
  Save();
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
  values()[key] = value;
  Save();
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  values()[key] = value;
  Save();
}
bool PlayerPrefs::HasKey(const std::string& key) {
  return values().contains(key);
}
void PlayerPrefs::DeleteKey(const std::string& key) {
  values().erase(key);
  Save();
}

// A failed write is only logged; the new values stay in memory.
void PlayerPrefs::Save() {
  const std::string error = Storage::writeFileAtomic(prefsPath(), values().dump());
  if (!error.empty())
    Debug::LogError("[storage] prefs: cannot write " + prefsPath() + ": " + error);
}

void PlayerPrefs::Reload() {
  g_prefs = Prefs{};
}
