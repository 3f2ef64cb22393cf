#pragma once
// A pointer listener attached on demand: plain delegates, each told the object.
#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

class EventTriggerListener : public Behaviour<EventTriggerListener>,
                             public IPointerClickHandler,
                             public IPointerDownHandler,
                             public IPointerUpHandler,
                             public IPointerEnterHandler,
                             public IPointerExitHandler,
                             public ISelectHandler,
                             public IDragHandler {
 public:
  using VoidDelegate = std::function<void(GameObject*)>;

  /// A click: a down and an up on the object without a drag.
  VoidDelegate onClick;
  VoidDelegate onDown;
  VoidDelegate onEnter;
  VoidDelegate onExit;
  VoidDelegate onUp;
  VoidDelegate onSelect;
  /// Every frame while the object is selected.
  VoidDelegate onUpdateSelect;
  VoidDelegate onBeginDrag;
  VoidDelegate onDrag;
  VoidDelegate onEndDrag;

  EventTriggerListener() = default;
  /// A copy starts without delegates (they are set at run time, not copied with a template).
  EventTriggerListener(const EventTriggerListener& other) : Behaviour(other) {}

  /// The listener of `go`, added when it has none.
  static EventTriggerListener* Get(GameObject* go);

  void OnPointerClick(PointerEventData&) override { call(onClick); }
  void OnPointerDown(PointerEventData&) override { call(onDown); }
  void OnPointerUp(PointerEventData&) override { call(onUp); }
  void OnPointerEnter(PointerEventData&) override { call(onEnter); }
  void OnPointerExit(PointerEventData&) override { call(onExit); }
  void OnSelect(PointerEventData&) override { call(onSelect); }
  void OnUpdateSelected(PointerEventData&) override { call(onUpdateSelect); }
  /// Only a listener with a drag delegate takes drags (so a list around it still scrolls).
  bool wantsDrag() const override { return onBeginDrag || onDrag || onEndDrag; }
  void OnBeginDrag(PointerEventData&) override { call(onBeginDrag); }
  void OnDrag(PointerEventData&) override { call(onDrag); }
  void OnEndDrag(PointerEventData&) override { call(onEndDrag); }

 private:
  void call(const VoidDelegate& d) {
    if (d) d(gameObject());
  }
};
