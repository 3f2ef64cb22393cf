// The window is painted only when its picture changes: frames that would show the same
// picture leave the window as it is, any change is on screen the frame it happens, and where
// the window keeps its own pixels only the rectangles that changed are painted.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/UiBuild.h"
#include "tests/frontend/WindowGame.h"
#include "util/Fun.h"

namespace {
// Frames painted over `frames` more steps.
unsigned long long paintedOver(WindowGame& w, int frames) {
  const unsigned long long before = w.sdl().presentedFrames();
  for (int i = 0; i < frames; ++i) w.engine().step(kFrame);
  return w.sdl().presentedFrames() - before;
}

int pixelsThatDiffer(const FramePixels& a, const FramePixels& b) {
  if (a.width != b.width || a.height != b.height) return a.width * a.height;
  int n = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
    n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
  return n;
}

bool isBoxRed(Color c) {
  return c.r > 0.8f && c.g < 0.3f && c.b < 0.3f;
}
}  // namespace

TEST(SdlPlatformPaint, EveryChangeIsPaintedTheFrameItHappensAndOnlyThen) {
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  GameObject* camera = GameObject::Create("Main Camera");
  camera->tag = "MainCamera";
  camera->transform().setPosition({0, 40, 0});
  camera->transform().setEulerAngles({90, 0, 0});
  camera->AddComponent<Camera>();
  GameObject* box = GameObject::Create("box");
  box->transform().setLocalScale({4, 4, 4});
  box->AddComponent<MeshRenderer>()->material.color = {0, 0.8f, 0, 1};
  GameObject* root = UiBuild::ScreenCanvas("ui", 0);
  GameObject* square =
      UiBuild::Element(root, "square", Vector2(0.5f), Vector2(0, 600), Vector2(200, 200));
  auto* image = square->AddComponent<Image>();
  image->color = {0, 0, 1, 1};
  auto* label = UiBuild::Element(root, "label", Vector2(0.5f), Vector2(0, -600), Vector2(800, 160))
                    ->AddComponent<Text>();
  label->text = "12";
  label->fontSize = 80;
  w.advance(0.2);
  ASSERT_EQ(paintedOver(w, 30), 0u) << "a still window was painted again";

  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  const std::vector<Case> cases = {
      {"interface colour",
       [&] {
         image->color = {1, 0, 0, 1};
       }},
      {"interface place",
       [&] {
         RectTransform::Of(square)->setAnchoredPosition({40, 600});
       }},
      {"text", [&] { label->text = "13"; }},
      {"scene item moved",
       [&] {
         box->transform().setPosition({3, 0, 0});
       }},
      {"scene item colour",
       [&] {
         box->GetComponent<MeshRenderer>()->material.color = {1, 0, 0, 1};
       }},
      {"window exposed", [] { SdlPlatform::pushWindowEvent(SdlPlatform::WindowEvent::Exposed); }},
      {"switched off", [&] { square->SetActive(false); }},
  };
  const bool onCpu = w.sdl().sceneCpuThreads() > 0;
  for (const Case& c : cases) {
    c.apply();
    EXPECT_EQ(paintedOver(w, 1), 1u) << c.change << ": not painted the next frame";
    // Painted on the CPU into the window's own pixels, only where it changed: the window
    // shows what painting it whole shows.
    if (onCpu) {
      const FramePixels shown = w.sdl().shownFrame();
      EXPECT_EQ(pixelsThatDiffer(shown, w.capture("paint-change")), 0) << c.change;
    }
    EXPECT_EQ(paintedOver(w, 10), 0u) << c.change << ": painted again after";
  }

  // A tween paints every frame it runs, and nothing once it is done.
  square->SetActive(true);
  Tween::Scale(square->transform(), Vector3(1.5f, 1.5f, 1), 0.25f);
  EXPECT_EQ(paintedOver(w, 12), 12u);
  w.advance(0.3);
  EXPECT_EQ(paintedOver(w, 10), 0u);

  // A screenshot of a frame that changed nothing still holds the window's picture.
  const FramePixels first = w.capture("paint-still-1");
  const Vector3 onBox = Camera::main()->WorldToScreenPoint(box->transform().position());
  const Px boxPixel = pixelAt({onBox.x, onBox.y}, first.height);
  EXPECT_TRUE(isBoxRed(first.at(boxPixel.x, boxPixel.y))) << "the box";
  EXPECT_EQ(paintedOver(w, 10), 0u);
  const FramePixels again = w.capture("paint-still-2");
  EXPECT_EQ(pixelsThatDiffer(first, again), 0);
}

TEST(SdlPlatformPaint, TheLobbyIsPaintedWhereItsNodePulsesAndNotWhileTheGameIsMinimized) {
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  GameScene scene;
  ASSERT_TRUE(w.boot(scene));
  // The daily stars' countdown stands still, so that only the pulse moves.
  const Fun::DateTime now = Fun::Now();
  Fun::SetClock([now] { return now; });
  w.advance(0.5);
  // The next level's node pulses without end.
  EXPECT_EQ(paintedOver(w, 20), 20u);
  // Painted on the CPU into the window's own pixels, a frame paints only where it changed.
  const bool onCpu = w.sdl().sceneCpuThreads() > 0;
  if (onCpu) {
    EXPECT_GT(w.sdl().lastChangedRects(), 0) << "the whole window painted for a pulse";
  }

  SdlPlatform::pushWindowEvent(SdlPlatform::WindowEvent::Minimized);
  w.advance(0.1);
  EXPECT_EQ(paintedOver(w, 30), 0u) << "the paused game's window was painted again";
  if (onCpu) {
    // Frames painted piece by piece left the window as one painted whole.
    const FramePixels shown = w.sdl().shownFrame();
    EXPECT_EQ(pixelsThatDiffer(shown, w.capture("paint-lobby-whole")), 0);
  }
  SdlPlatform::pushWindowEvent(SdlPlatform::WindowEvent::Exposed);
  EXPECT_EQ(paintedOver(w, 1), 1u) << "an exposed window was not painted again";
  EXPECT_EQ(w.sdl().lastChangedRects(), 0) << "an exposed window was painted in part";

  SdlPlatform::pushWindowEvent(SdlPlatform::WindowEvent::Restored);
  EXPECT_EQ(paintedOver(w, 1), 1u);
  EXPECT_EQ(paintedOver(w, 10), 10u) << "the pulse did not resume";
  Fun::SetClock({});
}
