#pragma once
// A sound file of the shipped resources, by resource path ("Audio/break").
#include <memory>
#include <string>

/// Immutable and shared. The length is read from the file's header, so timing works the same
/// with or without a sound device.
class AudioClip {
 public:
  /// Resource path without extension.
  std::string name;
  /// The file on disk.
  std::string file;
  /// Seconds at pitch 1.
  float length = 0;

  /// The clip at `path` ("<resource folder>/<path>.wav"); null (logged once) when the file is
  /// missing or no WAV. Results are cached per path.
  static std::shared_ptr<const AudioClip> Load(const std::string& path);
  /// Folder the clips are read from; clears the cache. Empty: no clip is loaded, silently.
  static void setResourceFolder(const std::string& folder);
  static const std::string& resourceFolder();
  /// Seconds of sound in a WAV file from its header; negative when it is not one.
  static float wavLength(const std::string& file);
};
