#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  m_down = true;
  m_inside = true;
  applyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
  m_down = false;
  applyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  m_inside = true;
  applyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  m_inside = false;
  applyTint();
}

void Selectable::OnDisable() {
  m_down = false;
  m_inside = false;
  applyTint();
}

void Selectable::applyTint() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (!interactable)
    g->setTint(colors.disabledColor);
  else if (isPressed())
    g->setTint(colors.pressedColor);
  else if (m_inside && !m_down)
    g->setTint(colors.highlightedColor);
  else
    g->setTint(colors.normalColor);
}
