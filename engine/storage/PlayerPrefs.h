#pragma once
// Key-value preferences kept as a small JSON file ("prefs.json") in the persistent folder.
#include <string>

class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0);
  static std::string GetString(const std::string& key, const std::string& fallback = {});
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  /// Writes the file now (every Set also writes it).
  static void Save();
  /// Forgets what was loaded, so the next read loads the file of the current persistent folder.
  static void Reload();
};
