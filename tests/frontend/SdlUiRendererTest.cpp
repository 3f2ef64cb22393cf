// The interface painted in a window: generated pictures, rich text in a CJK face, and the
// letterboxed 1080 x 1920 canvas when the window's shape changes.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/platform/sdl/SdlUiRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/UiBuild.h"
#include "tests/frontend/WindowGame.h"

namespace {
bool isStarYellow(Color c) {
  return c.r > 0.8f && c.g > 0.5f && c.b < 0.45f;
}

int countPixels(const FramePixels& f, int x0, int y0, int x1, int y1, bool (*match)(Color)) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += match(f.at(x, y)) ? 1 : 0;
  return n;
}
}  // namespace

TEST(SdlUiRenderer, PaintsPicturesAndRichTextLetterboxedIntoTheWindow) {
  SdlPlatform::Options options;
  options.resourceFolder = BV_GENERATED_ASSETS;
  auto platform = SdlPlatform::create(options);
  ASSERT_TRUE(platform) << "no window: run under xvfb-run";
  SdlPlatform* sdl = platform.get();
  Engine engine(std::move(platform));
  GameObject* root = UiBuild::ScreenCanvas("ui", 0);
  auto* star = UiBuild::Element(root, "star", Vector2(0.5f), Vector2(0), Vector2(400, 400))
                   ->AddComponent<Image>();
  ASSERT_TRUE(star->setSprite("UI/image/gameui/xxing"));
  auto* label =
      UiBuild::Element(root, "label", Vector2(0.5f, 1), Vector2(0, -200), Vector2(1000, 160))
          ->AddComponent<Text>();
  label->text = "<color=#ff3030>中文 Жж</color>";
  label->fontSize = 100;
  label->language = "ch";
  label->alignment = TextAnchor::MiddleCenter;

  sdl->captureNextFrame();
  engine.step(1.0 / 60);
  const FramePixels tall = sdl->capturedFrame();
  ASSERT_EQ(tall.width, 540);
  // The star (400 canvas units = 200 pixels here) sits in the middle.
  EXPECT_TRUE(isStarYellow(tall.at(270, 490)));
  EXPECT_GT(countPixels(tall, 170, 380, 370, 580, isStarYellow), 8000);
  EXPECT_EQ(countPixels(tall, 0, 380, 150, 580, isStarYellow), 0);
  // The label: red glyphs near the top, in a face that has the Han characters.
  const auto red = [](Color c) { return c.r > 0.7f && c.g < 0.35f && c.b < 0.35f; };
  EXPECT_GT(countPixels(tall, 0, 60, 540, 140, red), 400);

  // A wider window: the canvas keeps its shape, centred between bars.
  // The X server applies the new size in its own time: wait for it over frames.
  sdl->setWindowSize(1080, 960);
  for (int frame = 0; frame < 600 && sdl->screenWidth() != 1080; ++frame) engine.step(1.0 / 60);
  ASSERT_EQ(sdl->screenWidth(), 1080);
  engine.step(1.0 / 60);
  sdl->captureNextFrame();
  engine.step(1.0 / 60);
  const FramePixels wide = sdl->capturedFrame();
  ASSERT_EQ(wide.width, 1080);
  EXPECT_TRUE(isStarYellow(wide.at(540, 490)));
  EXPECT_GT(countPixels(wide, 440, 380, 640, 580, isStarYellow), 8000);
  EXPECT_EQ(countPixels(wide, 700, 380, 900, 580, isStarYellow), 0);
  SdlPlatform::savePng(wide, std::string(BV_SCREENSHOT_DIR) + "/ui-wide.png");
}

TEST(SdlUiRenderer, PiecesWithOneTextureShareACallAndKeepTheirOrder) {
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  GameObject* root = UiBuild::ScreenCanvas("ui", 0);
  const auto star = [&](Vector2 at) {
    auto* image =
        UiBuild::Element(root, "star", Vector2(0.5f), at, Vector2(100, 100))->AddComponent<Image>();
    EXPECT_TRUE(image->setSprite("UI/image/gameui/xxing"));
  };
  // A row of stars, a plain white square, and one more star on that square.
  for (int i = 0; i < 5; ++i) star(Vector2(-400.0f + 200 * static_cast<float>(i), 300));
  UiBuild::Element(root, "plate", Vector2(0.5f), Vector2(0, -300), Vector2(200, 200))
      ->AddComponent<Image>()
      ->color = {1, 1, 1, 1};
  star(Vector2(0, -300));

  w.sdl().captureNextFrame();
  w.engine().step(kFrame);
  const FramePixels frame = w.sdl().capturedFrame();
  EXPECT_EQ(w.sdl().lastUiDrawCalls(), 3);
  // 540 x 960 shows the 1080 x 1920 canvas at half size.
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(isStarYellow(frame.at(70 + 100 * i, 330))) << "star " << i;
  EXPECT_TRUE(isStarYellow(frame.at(270, 630))) << "the last star went under the square";
  const Color plate = frame.at(228, 598);
  EXPECT_GT(plate.r + plate.g + plate.b, 2.9f);
}
