#pragma once
// What an interface element is told about the pointer, and the handler interfaces it can take.
#include "engine/core/Math.h"

class GameObject;

/// Positions in screen pixels (origin bottom-left, y up). Transient: valid during the call.
struct PointerEventData {
  Vector2 position{0, 0};
  Vector2 pressPosition{0, 0};
  /// Movement since the previous event of this press.
  Vector2 delta{0, 0};
  /// True once the press has become a drag.
  bool dragging = false;
  /// The object the press went to (null before a press).
  GameObject* pointerPress = nullptr;
  /// The top-most raycast target under the pointer.
  GameObject* pointerCurrentRaycast = nullptr;
};

// A component receives an event by implementing the matching interface. The event goes to
// the first object, from the element hit upwards, that has an enabled component taking it.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& e) = 0;
};
/// A down and an up on the same element without a drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& e) = 0;
};
/// Told at the press, before any drag starts (a scroll view stops its glide here).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
/// Takes drags. A handler that wants none at the moment answers false to wantsDrag.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual bool wantsDrag() const { return true; }
  virtual void OnBeginDrag(PointerEventData&) {}
  virtual void OnDrag(PointerEventData& e) = 0;
  virtual void OnEndDrag(PointerEventData&) {}
};
/// The pressed element becomes the selected one; it hears every frame while selected.
class ISelectHandler {
 public:
  virtual ~ISelectHandler() = default;
  virtual void OnSelect(PointerEventData& e) = 0;
  virtual void OnDeselect(PointerEventData&) {}
  virtual void OnUpdateSelected(PointerEventData&) {}
};
