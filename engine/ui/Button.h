#pragma once
// A pressable control that calls its listeners on a click.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

class Button : public Behaviour<Button, Selectable>, public IPointerClickHandler {
 public:
  /// Called on a click while the button is interactable.
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
};
