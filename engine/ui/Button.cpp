/*
 * Passes a pointer click on to the listeners, and drops it while the button is not interactable.
 */
#include "engine/ui/Button.h"

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}
