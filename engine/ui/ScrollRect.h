#pragma once
// Scrolls a content rectangle inside a viewport by dragging, with glide and bounds.
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

class ScrollRect : public Behaviour<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IDragHandler {
 public:
  enum class MovementType {
    /// The content may be pulled past its bounds and springs back.
    Elastic,
    /// The content never leaves its bounds.
    Clamped,
  };

  /// The moving rectangle, a child of the viewport.
  Ref<RectTransform> content;
  /// The visible window; the scroll rect's own rectangle when unset.
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  /// Seconds the content takes to spring back into bounds.
  float elasticity = 0.1f;
  bool inertia = true;
  /// Share of the glide speed left after one second.
  float decelerationRate = 0.135f;
  /// Called with the normalized position whenever the content moves.
  UiEvent<Vector2> onValueChanged;

  /// 0..1 per axis: x 0 = left edge shown, y 0 = bottom edge shown, y 1 = top edge shown.
  Vector2 normalizedPosition() const;
  void setNormalizedPosition(Vector2 position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void setVerticalNormalizedPosition(float y);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void setHorizontalNormalizedPosition(float x);
  /// Glide speed, canvas units per second.
  Vector2 velocity() const { return m_velocity; }
  void StopMovement() { m_velocity = {0, 0}; }
  bool isDragging() const { return m_dragging; }

  /// The viewport's rectangle in its own space.
  Rect viewRect() const;
  /// The content's bounds in the viewport's space.
  Rect contentBounds() const;
  /// Moves the content by `delta` viewport units (both axes, bounds ignored).
  void moveContent(Vector2 delta);

  void OnInitializePotentialDrag(PointerEventData& e) override;
  bool wantsDrag() const override { return isActiveAndEnabled() && content; }
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;
  void remapReferences(const CloneMap& map) override;

 private:
  RectTransform* viewRT() const;
  /// How far the content must move to be back in bounds (0 when it is).
  Vector2 boundsOffset(Vector2 extra = {0, 0}) const;
  Vector2 screenToView(Vector2 screen) const;
  Vector2 axisMask() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }

  Vector2 m_velocity{0, 0};
  Vector2 m_pointerStart{0, 0};
  Vector2 m_contentStart{0, 0};
  Vector2 m_lastContent{0, 0};
  bool m_dragging = false;
};
