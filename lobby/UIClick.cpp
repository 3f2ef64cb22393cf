/*
 * Wires click actions to scene objects and switches their buttons on or off.
 */
#include "lobby/UIClick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTriggerListener.h"

void UIClick::On(GameObject* go, std::function<void()> action) {
  if (!go) return;
  // Interactability is read at each click, so later SetInteractable calls count. Assigning onClick
  // replaces the action set before.
  EventTriggerListener::Get(go)->onClick = [action = std::move(action)](GameObject* clicked) {
    if (IsInteractable(clicked)) action();
  };
}

void UIClick::SetInteractable(GameObject* go, bool interactable) {
  if (Button* button = go ? go->GetComponent<Button>() : nullptr)
    button->interactable = interactable;
}

bool UIClick::IsInteractable(const GameObject* go) {
  const Button* button = go ? go->GetComponent<Button>() : nullptr;
  return !button || button->interactable;
}
