/*
 * Finds an object's listener or adds one, so repeated calls for an object share the same
 * delegates.
 */
#include "engine/ui/EventTriggerListener.h"

#include "engine/core/GameObject.h"

EventTriggerListener* EventTriggerListener::Get(GameObject* go) {
  if (auto* listener = go->GetComponent<EventTriggerListener>()) return listener;
  return go->AddComponent<EventTriggerListener>();
}
