#pragma once
// The named layers of the game's objects and the bit masks that select them.
#include <initializer_list>
#include <string_view>

/// Layer registry. A GameObject's `layer` is an index 0..31; a mask has bit (1 << layer) set for
/// every layer it selects. The engine names its own layers ("Default" 0, "TransparentFX" 1,
/// "Ignore Raycast" 2, "Water" 4, "UI" 5); a game names its layers with Define at start.
class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  /// Every layer.
  static constexpr int kEverything = ~0;
  /// Layers from here on are the game's to name.
  static constexpr int kFirstUserLayer = 8;

  /// Names layer `layer` (kFirstUserLayer..31); defining the same name again is harmless.
  /// A layer out of range, or a name or layer already taken otherwise, is logged and ignored.
  static void Define(int layer, std::string_view name);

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
