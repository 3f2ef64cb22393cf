#pragma once
// The named layers of the game's objects and the bit masks that select them.
#include <initializer_list>
#include <string_view>

/// Layer registry. A GameObject's `layer` is an index 0..31; a mask has bit (1 << layer) set for
/// every layer it selects. Named layers: the defaults ("Default" 0, "TransparentFX" 1,
/// "Ignore Raycast" 2, "Water" 4, "UI" 5) and the game's "wall" 8, "item" 9, "Plane" 10,
/// "buttle" 11 (balls in play).
class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  /// Every layer.
  static constexpr int kEverything = ~0;

  /// Index of a named layer; -1 (logged as an error) for a name that is not defined.
  static int NameToLayer(std::string_view name);
  /// Name of a layer; empty for an index without a name.
  static std::string_view LayerToName(int layer);
  /// Mask selecting the named layers; undefined names are logged and left out.
  static int GetMask(std::initializer_list<std::string_view> names);
  /// True when `layer` is a valid index whose bit is set in `mask`.
  static bool Contains(int mask, int layer) {
    return layer >= 0 && layer < kLayerCount && (mask & (1 << layer)) != 0;
  }
};
