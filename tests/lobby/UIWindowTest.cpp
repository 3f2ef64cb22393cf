// The shared window conventions: the opening and closing scale, hidden never destroyed, and the
// back key closing the top window.
#include "engine/ui/Image.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIWindow.h"
#include "scene/UiBuild.h"
#include "tests/support/WindowFixture.h"

namespace {
// Builds a full-screen window with a 600 by 600 body under the canvas and leaves it inactive, so
// OpenWindow starts from a hidden window. The canvas must exist already, so a WindowFixture has to
// be alive.
UIWindow* testWindow(const char* name, bool fit = true) {
  GameObject* window = UiBuild::Stretched(UICanvasCon::inst->gameObject(), name);
  GameObject* body = UiBuild::Element(window, "body", Vector2(0), Vector2(600, 600));
  body->AddComponent<Image>();
  auto* w = window->AddComponent<UIWindow>();
  w->oBody = body;
  w->bFitWideScreen = fit;
  window->SetActive(false);
  return w;
}
float bodyScale(UIWindow* w) {
  return w->oBody->transform().localScale().x;
}
}  // namespace

TEST(UIWindow, OpensToTheScreensEndScaleIn0_2Seconds) {
  const struct {
    int width, height;
    bool fit;
    float end;
  } cases[] = {{1080, 1920, true, 1}, {1536, 2048, true, 0.85f}, {1536, 2048, false, 1}};
  for (const auto& c : cases) {
    WindowFixture f(c.width, c.height);
    UIWindow* w = testWindow("win", c.fit);
    w->OpenWindow();
    EXPECT_TRUE(w->isShown());
    EXPECT_EQ(w->nOpenStat, 1);
    // Halfway through the 0.2 s the body is near half its end scale; the tolerance covers the size
    // of a frame.
    f.t.advance(0.1);
    EXPECT_NEAR(bodyScale(w), c.end / 2, 0.05f) << c.width << "x" << c.height;
    // 0.25 s in total, past the end, so the scale must be exact and nOpenStat back at 0. With
    // `fit` off, the wide screen's window ends at full size.
    f.t.advance(0.15);
    EXPECT_FLOAT_EQ(bodyScale(w), c.end) << c.width << "x" << c.height << " fit " << c.fit;
    EXPECT_EQ(w->nOpenStat, 0);
  }
}

TEST(UIWindow, ClosingWaitsForTheOpeningAndHidesWithoutDestroying) {
  WindowFixture f;
  UIWindow* w = testWindow("win");
  // A Ref next to the raw pointer, so the test can tell whether the window still exists after
  // closing.
  Ref<UIWindow> kept = w;
  int opened = 0, closed = 0;
  w->onOpened = [&] { ++opened; };
  w->onClosed = [&] { ++closed; };
  w->OpenWindow();
  f.t.step();
  EXPECT_FALSE(w->CloseWindow()) << "a close during the opening is ignored";
  f.t.advance(0.25);
  EXPECT_EQ(opened, 1);
  // The first call is accepted and starts the closing. The second finds it under way and returns
  // false, so onClosed runs once.
  EXPECT_TRUE(w->CloseWindow());
  EXPECT_FALSE(w->CloseWindow());
  f.t.advance(0.25);
  EXPECT_FALSE(w->isShown());
  EXPECT_EQ(closed, 1);
  ASSERT_TRUE(kept) << "closed windows stay in the scene";
  EXPECT_FALSE(w->CloseWindow()) << "a hidden window does not close again";
  w->OpenWindow();
  f.t.advance(0.25);
  EXPECT_TRUE(w->isShown());
  EXPECT_EQ(opened, 2);
}

TEST(UIWindow, TheBackKeyClosesTheTopWindowOnly) {
  WindowFixture f;
  UIWindow* under = testWindow("under");
  UIWindow* top = testWindow("top");
  f.pressBack();  // nothing shown: nothing happens
  under->OpenWindow();
  f.t.advance(0.25);
  top->OpenWindow();
  f.t.advance(0.25);
  EXPECT_EQ(f.canvas->TopWindow(), top);
  f.pressBack();
  f.t.advance(0.25);
  EXPECT_FALSE(top->isShown());
  EXPECT_TRUE(under->isShown());
  int backs = 0;
  // With onBack set, the key calls it and leaves the window open; closing is then up to the
  // callback.
  under->onBack = [&] { ++backs; };
  f.pressBack();
  EXPECT_EQ(backs, 1) << "a window with its own back action runs it instead";
  EXPECT_TRUE(under->isShown());
  // Takes effect without advancing time, so no shown window is left for TopWindow to find.
  under->HideAtOnce();
  EXPECT_EQ(f.canvas->TopWindow(), nullptr);
}
