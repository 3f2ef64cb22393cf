#pragma once
// The interface elements every scene builder and test makes windows from: rectangles, labels,
// pictures, buttons and full-screen layers, in canvas units (1080 x 1920 reference pixels).
#include <string>

#include "engine/core/Math.h"

class GameObject;
class Image;
class Text;

class UiBuild {
 public:
  /// A rectangle under `parent`, anchored at `anchor` (fractions of the parent) and placed at
  /// `position` from it.
  static GameObject* Element(GameObject* parent, const char* name, Vector2 anchor, Vector2 position,
                             Vector2 size);
  /// A centred rectangle.
  static GameObject* Element(GameObject* parent, const char* name, Vector2 position, Vector2 size);
  /// A rectangle that fills its parent.
  static GameObject* Stretched(GameObject* parent, const char* name);
  /// A centred, non-wrapping label on `object`.
  static Text* Label(GameObject* object, int fontSize, const std::string& text = {});
  /// A label in its own centred rectangle.
  static Text* LabelAt(GameObject* parent, const char* name, Vector2 position, Vector2 size,
                       int fontSize, const std::string& text = {});
  /// Lets `label` shrink from its size down to `minSize` when its text does not fit: texts
  /// run longer in some languages than the box made for them.
  static Text* ShrinkToFit(Text* label, int minSize);
  /// A picture: the sprite at `sprite` (below the resources), or a plain quad when empty.
  static Image* Picture(GameObject* parent, const char* name, Vector2 position, Vector2 size,
                        const std::string& sprite = {}, Color color = Color::white());
  /// A button: a coloured face with a centred label.
  static GameObject* ButtonAt(GameObject* parent, const char* name, Vector2 position, Vector2 size,
                              Color face, const std::string& text = {}, int fontSize = 44);
  /// A root canvas over the whole screen at `order`, with the reference-size scaler.
  static GameObject* ScreenCanvas(const char* name, int order);
  /// A full-screen dimming layer that takes the pointer (so nothing under it is clicked).
  static Image* Dimmer(GameObject* parent, const char* name, float alpha = 0.6f);
};
