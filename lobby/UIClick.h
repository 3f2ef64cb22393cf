#pragma once
// Clicks on window controls, through the object's pointer listener. A control with a Button
// that is made inactive takes no clicks.
#include <functional>

class GameObject;

class UIClick {
 public:
  /// Calls `action` on every click of `go` while its button (if any) is interactable.
  static void On(GameObject* go, std::function<void()> action);
  /// Makes the button of `go` interactable or not; nothing for null or a plain object.
  static void SetInteractable(GameObject* go, bool interactable);
  static bool IsInteractable(const GameObject* go);
};
