#pragma once
// Where the game's files live: the private data folder and the shipped assets folder.
#include <string>

class Storage {
 public:
  /// Writable folder for the save, preferences and caches; created on first use.
  /// Default: $XDG_DATA_HOME/brickvolley (or ~/.local/share/brickvolley).
  static const std::string& persistentDataPath();
  static void setPersistentDataPath(std::string path);
  /// Read-only folder of the shipped data (Lang/, xml/...).
  static const std::string& streamingAssetsPath();
  static void setStreamingAssetsPath(std::string path);

  /// Reads a whole file; false (and `out` untouched) when it cannot be read.
  static bool readFile(const std::string& path, std::string& out);
  /// Replaces a file atomically: temporary file in the same folder, flushed, renamed over.
  /// Returns an empty string on success, else what went wrong.
  static std::string writeFileAtomic(const std::string& path, const std::string& content);
};
