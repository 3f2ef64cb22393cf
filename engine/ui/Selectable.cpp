/*
 * Pointer events record whether the control is held and whether the pointer is inside, then tint
 * the target graphic from those two flags at once. Assigning the interactable flag only wakes the
 * late-update hook, which applies the tint and sleeps again once a graphic is known.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"

Selectable::Flag& Selectable::Flag::operator=(bool value) {
  if (value != m_value) {
    m_value = value;
    m_owner->wakeHooks(kLateUpdate);
  }
  return *this;
}

// The flag is built anew so that its owner is this copy; a copied owner pointer would wake the
// original control instead.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      interactable(this, other.interactable),
      targetGraphic(other.targetGraphic),
      colors(other.colors),
      m_down(other.m_down),
      m_inside(other.m_inside) {}

void Selectable::LateUpdate() {
  applyTint();
  // The tint now matches the state; what changes the state wakes or tints the control. Without
  // a graphic yet, one added later is looked for next frame.
  if (targetGraphic) sleepHooks(kLateUpdate);
}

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

// Disabled wins over pressed. Sliding off while holding falls back to normal, and sliding back in
// shows pressed again.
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
