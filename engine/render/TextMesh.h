#pragma once
// Text placed in the world, lying on the board and read from the camera.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/RenderRegistry.h"

/// The text lies in the object's local x–z plane (its top towards local +z), so text on the
/// board reads upright from a camera looking down at it. One world unit of height per
/// `characterSize` at the reference font size.
class TextMesh : public Registered<TextMesh, Behaviour<TextMesh>> {
 public:
  /// Which point of the text block sits at the object's position.
  using TextAnchor = ::TextAnchor;

  std::string text;
  Color color{1, 1, 1, 1};
  /// World units per line at font size 0 (the default size).
  float characterSize = 1;
  /// 0: the default size; otherwise scales the text by fontSize / 32.
  int fontSize = 0;
  TextAnchor anchor = TextAnchor::MiddleCenter;

  /// Height of one line in local units.
  float lineHeight() const { return characterSize * (fontSize > 0 ? fontSize / 32.0f : 1.0f); }
};
