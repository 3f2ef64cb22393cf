#pragma once
// A named picture of the shipped art and the seam through which pictures are found.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"

/// A picture by resource path (no extension, e.g. "UI/image/gameui/daoju3") with its size.
/// Immutable and shared: hold it by shared_ptr.
struct Sprite {
  std::string name;
  /// Size in pixels.
  Vector2 size{0, 0};
  /// True when no backend looked the picture up (headless without art): layout still works.
  bool placeholder = false;
};

/// Finds pictures by resource path. The SDL backend installs a lookup that opens the art;
/// without one, pictures are read from the resource folder when one is set (PNG sizes from
/// their headers), or else every path gives a 100 x 100 placeholder.
class SpriteLoader {
 public:
  /// Answers the pixel size of the picture at a resource path, or nothing when there is none.
  using Lookup = std::function<std::optional<Vector2>(const std::string& path)>;

  /// The picture at `path`, or null when there is none. Results are cached per path.
  static std::shared_ptr<const Sprite> Load(const std::string& path);
  /// Replaces the lookup (null restores the built-in one) and forgets cached pictures.
  static void setLookup(Lookup lookup);
  /// Folder the built-in lookup reads "<folder>/<path>.png" from; empty for placeholders.
  static void setResourceFolder(const std::string& folder);
  static const std::string& resourceFolder();
  /// Size of a PNG file from its header; nothing when the file is missing or no PNG.
  static std::optional<Vector2> pngSize(const std::string& file);
};
