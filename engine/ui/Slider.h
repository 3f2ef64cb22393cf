#pragma once
// A value between a minimum and a maximum, set by pressing and dragging along the control.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

class Slider : public Behaviour<Slider, Selectable>, public IDragHandler {
 public:
  enum class Direction { LeftToRight, BottomToTop };

  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  /// Stretched from the start to the value (its anchors are set).
  Ref<RectTransform> fillRect;
  /// Placed at the value (its anchors are set).
  Ref<RectTransform> handleRect;
  /// Called with the new value whenever it changes.
  UiEvent<float> onValueChanged;
  /// Called when the pointer presses and releases the slider.
  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;

  float value() const { return m_value; }
  void setValue(float value);
  void SetValueWithoutNotify(float value);
  /// The value as a fraction of the range, 0..1.
  float normalizedValue() const;
  void setNormalizedValue(float fraction);

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEnable() override { updateVisuals(); }
  void remapReferences(const CloneMap& map) override;

 private:
  void set(float value, bool notify);
  void setFromPointer(Vector2 screen);
  void updateVisuals();

  float m_value = 0;
};
