#include "engine/physics/LayerMask.h"

#include <array>
#include <string>

#include "engine/core/Debug.h"

namespace {
constexpr std::array<std::string_view, LayerMask::kLayerCount> kNames = {
    "Default", "TransparentFX", "Ignore Raycast", "",     "Water", "UI", "",
    "",        "wall",          "item",           "Plane", "buttle"};
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  for (int i = 0; i < kLayerCount; ++i)
    if (!kNames[i].empty() && kNames[i] == name) return i;
  Debug::LogError("[physics] LayerMask: no layer named \"" + std::string(name) + "\"");
  return -1;
}

std::string_view LayerMask::LayerToName(int layer) {
  return layer >= 0 && layer < kLayerCount ? kNames[layer] : std::string_view();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names)
    if (const int layer = NameToLayer(name); layer >= 0) mask |= 1 << layer;
  return mask;
}
