#pragma once
// Base of the controls a pointer presses: interactable flag and the press and disabled tints.
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  /// Tints laid over the target graphic's colour in each state.
  struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  };

  /// Whether the control reacts to the pointer.
  bool interactable = true;
  /// The graphic tinted by state; the control's own graphic when unset.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  /// True while the pointer holds the control down over it.
  bool isPressed() const { return m_down && m_inside; }
  /// Whether the control takes pointer input now.
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void LateUpdate() override { applyTint(); }
  void remapReferences(const CloneMap& map) override { map.remap(targetGraphic); }
  void OnDisable() override;

  /// Sets the target graphic's tint from the current state.
  void applyTint();

 private:
  bool m_down = false;
  bool m_inside = false;
};
