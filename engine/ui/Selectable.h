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

  /// A flag that reads and assigns like a bool and wakes its control's tint when it changes.
  class Flag {
   public:
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag& other) { return *this = static_cast<bool>(other); }
    Flag& operator=(bool value);
    operator bool() const { return m_value; }

   private:
    friend class Selectable;
    Flag(Selectable* owner, bool value) : m_owner(owner), m_value(value) {}
    Selectable* m_owner;
    bool m_value;
  };

  Selectable() = default;
  Selectable(const Selectable& other);

  /// Whether the control reacts to the pointer.
  Flag interactable{this, true};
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
  /// Tints once after each change of state; pointer events tint at once.
  void LateUpdate() override;
  void remapReferences(const CloneMap& map) override { map.remap(targetGraphic); }
  void OnDisable() override;

  /// Sets the target graphic's tint from the current state.
  void applyTint();

 private:
  bool m_down = false;
  bool m_inside = false;
};
