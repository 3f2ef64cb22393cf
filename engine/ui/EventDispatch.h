#pragma once
// Finding and calling the components that take a pointer event.
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace event_dispatch {

template <class H>
bool accepts(const H& handler) {
  if constexpr (std::is_same_v<H, IDragHandler>)
    return handler.wantsDrag();
  else
    return true;
}

/// Whether `go` has an active, enabled component taking H.
template <class H>
bool takes(const GameObject& go) {
  for (H* h : go.GetComponents<H>())
    if (dynamic_cast<Component*>(h)->isActiveAndEnabled() && accepts(*h)) return true;
  return false;
}

/// The first object from `go` upwards that takes H; null when none does.
template <class H>
GameObject* handlerFor(GameObject* go) {
  for (GameObject* at = go; at; at = at->parentObject())
    if (takes<H>(*at)) return at;
  return nullptr;
}

/// Calls `fn` on every active, enabled component of `go` taking H; false when there was none.
template <class H, class Fn>
bool execute(GameObject* go, Fn&& fn) {
  if (!go) return false;
  bool any = false;
  for (H* h : go->GetComponents<H>()) {
    if (!dynamic_cast<Component*>(h)->isActiveAndEnabled() || !accepts(*h)) continue;
    fn(*h);
    any = true;
  }
  return any;
}

}  // namespace event_dispatch
