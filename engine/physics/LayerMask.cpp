/*
 * Keeps one table of layer names in which an empty string marks an unnamed layer. Lookups search
 * it by name, so a name has to be defined before it is asked for.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <string>

#include "engine/core/Debug.h"

namespace {
std::array<std::string, LayerMask::kLayerCount>& names() {
  // Built on the first call, so it is ready even during static initialisation.
  static std::array<std::string, LayerMask::kLayerCount> table = {
      "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
  return table;
}
}  // namespace

void LayerMask::Define(int layer, std::string_view name) {
  auto& table = names();
  if (layer < kFirstUserLayer || layer >= kLayerCount || name.empty()) {
    Debug::LogError("[physics] LayerMask: cannot name layer " + std::to_string(layer) + " \"" +
                    std::string(name) + "\"");
    return;
  }
  // Must precede the loop, which would take the layer's own name for a clash.
  if (table[layer] == name) return;
  for (int i = 0; i < kLayerCount; ++i) {
    // With 8 named "Ball", naming 8 "Wall" or 9 "Ball" both stop at i = 8.
    if ((i == layer && !table[i].empty()) || (i != layer && table[i] == name)) {
      Debug::LogError("[physics] LayerMask: layer " + std::to_string(layer) + " \"" +
                      std::string(name) + "\" clashes with layer " + std::to_string(i) + " \"" +
                      table[i] + "\"");
      return;
    }
  }
  table[layer] = name;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers are skipped, or an empty name would match layer 3.
  for (int i = 0; i < kLayerCount; ++i)
    if (!names()[i].empty() && names()[i] == name) return i;
  Debug::LogError("[physics] LayerMask: no layer named \"" + std::string(name) + "\"");
  return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < kLayerCount ? std::string_view(names()[layer]) : std::string_view();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  // "Water" and "UI" give 16 | 32 = 48; the test keeps -1 from being a shift count.
  for (std::string_view name : names)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
  return mask;
}
