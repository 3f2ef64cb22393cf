#pragma once
// Moves the texture offset of the renderer on the same object, looping (the aim strip's stripes).
#include "engine/core/GameObject.h"
#include "engine/render/RenderRegistry.h"

/// Each frame the "_MainTex" offset of the object's MeshRenderer or LineRenderer goes from
/// `from` to `to` over `period` seconds of scaled time, linearly, then starts again.
class TextureScroller : public Registered<TextureScroller, Behaviour<TextureScroller>> {
 public:
  Vector2 from{0, 0};
  Vector2 to{0, -1};
  float period = 2;

  /// Advances by `seconds` and writes the offset (the render module calls it).
  void advance(float seconds);
  float phase() const { return m_elapsed; }

 private:
  float m_elapsed = 0;
};
