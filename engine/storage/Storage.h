#pragma once
// Where the game's files live: the private data folder and the shipped assets folder.
#include <cstddef>
#include <functional>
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
  /// Replaces a file atomically: a temporary file of its own in the same folder
  /// ("<name>.tmp-XXXXXX"), synced, renamed over, then the folder synced. Returns an empty
  /// string on success, else what went wrong (the old file is then untouched).
  static std::string writeFileAtomic(const std::string& path, const std::string& content);
  /// Syncs the folder holding `path`, making a rename in it durable; "" or what went wrong.
  static std::string syncFolderOf(const std::string& path);
  /// Removes temporaries of `path` left by a writer that died (older than a minute).
  static void removeStrayTemporaries(const std::string& path);
  /// Removes every temporary in `folder` left by a writer or download that died: a file older
  /// than a minute named "<name>" + kTemporaryMark or kDownloadMark + letters and digits.
  static void removeStrayTemporariesIn(const std::string& folder);
  static constexpr const char* kTemporaryMark = ".tmp-";
  /// A download streams into "<name>.part-XXXXXX" next to its target.
  static constexpr const char* kDownloadMark = ".part-";

  /// For tests: the hook is called before each file-system call of a write with its name
  /// ("open", "write", "fsync", "rename", "fsync-folder", and the callers' own); a non-zero
  /// return fails that call with that errno value. Empty: no faults.
  static void setFaultHook(std::function<int(const char* call)> hook);
  /// The hook's answer for `call` (0 without a hook).
  static int faultPoint(const char* call);
};
