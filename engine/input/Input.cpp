/*
 * Keeps one frame's pointer and key snapshot in a single global state that the static queries
 * read. beginFrame replaces the snapshot and wakes key listeners, so queries made before it still
 * see the previous frame.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <vector>

#include "engine/core/Component.h"

namespace {
struct State {
  PlatformEvents::Pointer pointer;
  Vector2 previousPosition{0, 0};
  std::vector<KeyCode> keysDown;
  std::function<bool(Vector2)> overUI;
  // Not owned: a component must be taken out before it is destroyed, or beginFrame would call a
  // dangling pointer.
  std::vector<Component*> keyListeners;
};
State g_input;
}  // namespace

bool Input::GetMouseButtonDown(int button) {
  return button == 0 && g_input.pointer.wentDown;
}
bool Input::GetMouseButton(int button) {
  return button == 0 && g_input.pointer.pressed;
}
bool Input::GetMouseButtonUp(int button) {
  return button == 0 && g_input.pointer.wentUp;
}
Vector2 Input::mousePosition() {
  return g_input.pointer.position;
}

int Input::touchCount() {
  const auto& p = g_input.pointer;
  // The release frame counts too, so a caller looping over touches gets to see Ended.
  return (p.pressed || p.wentDown || p.wentUp) ? 1 : 0;
}

Touch Input::GetTouch(int) {
  const auto& p = g_input.pointer;
  Touch t;
  t.position = p.position;
  // A press and release within one frame reports Began, as this test comes first.
  if (p.wentDown) {
    t.phase = TouchPhase::Began;
  } else if (p.wentUp) {
    t.phase = TouchPhase::Ended;
  } else {
    t.phase = p.position == g_input.previousPosition ? TouchPhase::Stationary : TouchPhase::Moved;
  }
  return t;
}

bool Input::touchSupported() {
  return false;
}

bool Input::GetKeyDown(KeyCode key) {
  return std::find(g_input.keysDown.begin(), g_input.keysDown.end(), key) != g_input.keysDown.end();
}

bool Input::IsPointerOverUI() {
  return g_input.overUI && g_input.overUI(g_input.pointer.position);
}

void Input::setPointerOverUIProvider(std::function<bool(Vector2)> provider) {
  g_input.overUI = std::move(provider);
}

void Input::beginFrame(const PlatformEvents& events) {
  // Saved before the overwrite, so that GetTouch can tell Moved from Stationary.
  g_input.previousPosition = g_input.pointer.position;
  g_input.pointer = events.pointer;
  g_input.keysDown = events.keysDown;
  if (!g_input.keysDown.empty())
    for (Component* component : g_input.keyListeners) component->wakeHooks(Component::kUpdate);
}

void Input::wakeOnKeyDown(Component* component) {
  g_input.keyListeners.push_back(component);
}

void Input::stopWakingOnKeyDown(Component* component) {
  // Removes every entry of the component, even if it was added twice.
  std::erase(g_input.keyListeners, component);
}
