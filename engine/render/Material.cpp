/*
 * Stores a material's named values and works out its glow. The colour "_Color" and the offset and
 * scale of "_MainTex" are routed to public fields, so setting them by name or directly changes the
 * same value. Other colours and floats go into two lists, where setProperty() overwrites an
 * existing name instead of adding it twice. Reading an unset name returns a default and stores
 * nothing.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace {
template <class V>
const V* findProperty(const std::vector<std::pair<std::string, V>>& list, const std::string& name) {
  // The returned pointer aims into the list, so it lasts only until the list next grows.
  for (const auto& [key, value] : list)
    if (key == name) return &value;
  return nullptr;
}

template <class V>
void setProperty(std::vector<std::pair<std::string, V>>& list, const std::string& name, V value) {
  for (auto& [key, stored] : list)
    if (key == name) {
      stored = value;
      return;
    }
  list.emplace_back(name, value);
}

bool isMainTexture(const std::string& name) {
  return name == "_MainTex";
}
}  // namespace

void Material::SetColor(const std::string& name, Color value) {
  if (name == "_Color") {
    color = value;
    return;
  }
  setProperty(m_colors, name, value);
}

Color Material::GetColor(const std::string& name) const {
  if (name == "_Color") return color;
  const Color* found = findProperty(m_colors, name);
  return found ? *found : Color{0, 0, 0, 1};
}

void Material::SetFloat(const std::string& name, float value) {
  setProperty(m_floats, name, value);
}

float Material::GetFloat(const std::string& name) const {
  const float* found = findProperty(m_floats, name);
  return found ? *found : 0.0f;
}

bool Material::HasProperty(const std::string& name) const {
  // Built-in names count even when unset, so true for "_EmissionColor" does not mean that
  // emission() glows.
  if (name == "_Color" || isMainTexture(name) || name == "_EmissionColor" ||
      name == "_EmissionPower")
    return true;
  return findProperty(m_colors, name) || findProperty(m_floats, name);
}

void Material::SetTextureOffset(const std::string& name, Vector2 offset) {
  if (isMainTexture(name)) mainTextureOffset = offset;
}

Vector2 Material::GetTextureOffset(const std::string& name) const {
  return isMainTexture(name) ? mainTextureOffset : Vector2{0, 0};
}

void Material::SetTextureScale(const std::string& name, Vector2 scale) {
  if (isMainTexture(name)) mainTextureScale = scale;
}

Vector2 Material::GetTextureScale(const std::string& name) const {
  return isMainTexture(name) ? mainTextureScale : Vector2{1, 1};
}

Color Material::emission() const {
  const Color* glow = findProperty(m_colors, std::string("_EmissionColor"));
  // Alpha 0 sets a missing emission colour apart from a black one, which returns alpha 1.
  if (!glow) return {0, 0, 0, 0};
  const float* stored = findProperty(m_floats, std::string("_EmissionPower"));
  const float power = std::max(0.0f, stored ? *stored : 1.0f);
  // At the resting 1.1 the glow is the surface's colour; above it the surface burns towards
  // white, so a hit flash shows even on fully saturated colours.
  const float weight = 0.8f * power / 1.1f;
  // At power 1.5 the weight is about 1.09 and white is 0.4 * 1.25 = 0.5, so pure red gives (1.59,
  // 0.5, 0.5); at 1.1 it gives (0.8, 0, 0). Channels may pass 1; nothing clamps them here.
  const float white = std::max(0.0f, power - 1.1f) * 1.25f;
  return {glow->r * weight + white, glow->g * weight + white, glow->b * weight + white, 1};
}
