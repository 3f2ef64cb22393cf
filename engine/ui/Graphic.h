#pragma once
// Base of everything an interface element draws: a colour and whether it takes pointer hits.
#include "engine/core/Component.h"
#include "engine/ui/UiTypes.h"

class RectTransform;

class Graphic : public Component {
 public:
  /// The element's own colour; alpha 0 still takes hits when raycastTarget is set.
  Color color = Color::white();
  /// Whether the pointer can hit this element (and so block what lies below).
  bool raycastTarget = true;

  /// Tint a button or toggle lays over `color` (press, disabled); white when untouched.
  Color tint() const { return m_tint; }
  void setTint(Color tint) { m_tint = tint; }
  /// The colour drawn: `color` times the tint.
  Color drawColor() const { return multiply(color, m_tint); }

  /// The element's rectangle; null when the object has none.
  RectTransform* rectTransform() const;

 private:
  Color m_tint = Color::white();
};
