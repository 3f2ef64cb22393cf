#pragma once
// Surface settings of a renderer: a base colour, a texture and named shader properties.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

/// A value type: every renderer owns its own copy, so changing one cell's material changes no
/// other cell. Known properties: "_Color" (the base colour), "_MainTex" (texture offset and
/// scale), "_EmissionColor" and "_EmissionPower" (a glowing surface: with an emission colour the
/// surface shows that colour at the resting power 1.1, the base colour only tints its shading;
/// 1.5 burns towards white, the hit flash).
class Material {
 public:
  /// Base colour ("_Color"); multiplies the texture.
  Color color{1, 1, 1, 1};
  /// Sprite path of the texture (as for the interface, without extension); empty: none.
  std::string texture;
  Vector2 mainTextureOffset{0, 0};
  Vector2 mainTextureScale{1, 1};

  void SetColor(const std::string& name, Color value);
  /// The colour property `name`; black when it was never set.
  Color GetColor(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  /// The float property `name`; 0 when it was never set.
  float GetFloat(const std::string& name) const;
  /// True for the built-in properties and for any property set on this material.
  bool HasProperty(const std::string& name) const;

  /// Texture offset and scale by property name; only "_MainTex" exists.
  void SetTextureOffset(const std::string& name, Vector2 offset);
  Vector2 GetTextureOffset(const std::string& name) const;
  void SetTextureScale(const std::string& name, Vector2 scale);
  Vector2 GetTextureScale(const std::string& name) const;

  /// The glow the renderer adds: "_EmissionColor" weighted by "_EmissionPower" (1 when unset),
  /// alpha 1; all zero (alpha 0) without an emission colour.
  Color emission() const;

 private:
  std::vector<std::pair<std::string, Color>> m_colors;
  std::vector<std::pair<std::string, float>> m_floats;
};
