#pragma once
// Pointer and key state of the current frame. The mouse's left button is the first finger.
#include <functional>

#include "engine/core/Math.h"
#include "engine/platform/Platform.h"

class Component;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position{0, 0};
  TouchPhase phase = TouchPhase::Stationary;
};

class Input {
 public:
  /// Button 0 only (the first finger).
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  /// Screen pixels, origin bottom-left, y up.
  static Vector2 mousePosition();
  /// 1 while the pointer is held or released this frame, else 0.
  static int touchCount();
  static Touch GetTouch(int index);
  /// True on a touch screen; the desktop reports false.
  static bool touchSupported();
  static bool GetKeyDown(KeyCode key);
  /// Wakes `component`'s Update at the start of every frame with a key down, so that a
  /// component waiting for keys may sleep in between.
  static void wakeOnKeyDown(Component* component);
  static void stopWakingOnKeyDown(Component* component);

  /// True when the pointer lies over an interactive interface element.
  static bool IsPointerOverUI();
  /// The interface layer answers IsPointerOverUI through this.
  static void setPointerOverUIProvider(std::function<bool(Vector2)> provider);

  /// Called by the engine at the start of each frame.
  static void beginFrame(const PlatformEvents& events);
};
