#pragma once
// Windows under test: clicks on controls as a player makes them (a press and a release on the
// control's screen point), the back key, and a window root built alone.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIGameObjList.h"
#include "scene/CanvasScene.h"
#include "tests/support/TestEngine.h"

namespace window_test {

/// Presses and releases the pointer on the centre of `go` and steps two frames.
inline void click(TestEngine& t, GameObject* go) {
  ASSERT_NE(go, nullptr);
  ASSERT_TRUE(go->activeInHierarchy()) << go->name << " is hidden";
  // Lay the tree out first so the point is where the player sees the control.
  t.step();
  const Vector2 at = RectTransform::Of(go)->screenPosition();
  t.platform().pointerDown(at);
  t.platform().pointerUp(at);
  t.step();
  t.step();
}

/// Clicks entry `n` of `list`.
inline void clickControl(TestEngine& t, UIGameObjList& list, int n) {
  GameObject* control = list.Get_GameObj(n);
  ASSERT_NE(control, nullptr) << list.gameObject()->name << " has no control " << n;
  click(t, control);
}

/// Presses Escape (the back key) and steps one frame.
inline void pressBack(TestEngine& t) {
  t.platform().pressKey(KeyCode::Escape);
  t.step();
}

}  // namespace window_test

/// A headless engine with the window root alone on a screen of the given size.
struct WindowFixture {
  TestEngine t;
  UICanvasCon* canvas = nullptr;

  explicit WindowFixture(int width = 1080, int height = 1920) : t(width, height) {
    canvas = CanvasScene::Build();
    // As after the boot's login.
    canvas->HideLogo();
    t.step();
  }
  void click(GameObject* go) { window_test::click(t, go); }
  void clickControl(UIGameObjList& list, int n) { window_test::clickControl(t, list, n); }
  void pressBack() { window_test::pressBack(t); }
};
