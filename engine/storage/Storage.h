#pragma once
// Where the game's files live: the private data folder and the shipped assets folder.
#include <cstddef>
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

  /// Reads a whole regular file of at most `maxBytes` without blocking on pipes or devices.
  /// Returns an empty string on success, else the reason, naming the file; `out` is untouched
  /// on failure.
  static std::string readRegularFile(const std::string& path, std::string& out, size_t maxBytes);
  /// readRegularFile with a limit of 64 MiB; false when it fails.
  static bool readFile(const std::string& path, std::string& out);
  /// Replaces a file atomically: temporary file in the same folder, flushed, renamed over.
  /// Returns an empty string on success, else what went wrong.
  static std::string writeFileAtomic(const std::string& path, const std::string& content);
};
