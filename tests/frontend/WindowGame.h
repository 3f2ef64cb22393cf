#pragma once
// The game in a real SDL window for the window tests: a private data folder, the generated art,
// frames stepped at 60 a second, screenshots saved in the build folder, mouse events.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransform.h"
#include "harness/TempDir.h"

inline constexpr double kFrame = 1.0 / 60.0;

inline float distance(Color a, Color b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}
inline float luma(Color c) {
  return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

/// A window pixel, from the top-left.
struct Px {
  int x, y;
};

/// The window pixel of a screen point (pixels, origin bottom-left), in a window `height` high.
inline Px pixelAt(Vector2 screen, int height) {
  return {static_cast<int>(screen.x), height - 1 - static_cast<int>(screen.y)};
}

/// The window pixel at the centre of an interface element.
inline Px pixelOf(GameObject* go, int height) {
  return pixelAt(RectTransform::Of(go)->screenPosition(), height);
}

/// How many pixels within `radius` (a square) of `at` match.
inline int countNear(const FramePixels& f, Px at, int radius, bool (*match)(Color)) {
  int n = 0;
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx) n += match(f.at(at.x + dx, at.y + dy)) ? 1 : 0;
  return n;
}

class WindowGame {
 public:
  /// A window of `width` x `height` logical units (the phone shape by default).
  explicit WindowGame(int width = 540, int height = 960) {
    Storage::setPersistentDataPath(m_data.path());
    Storage::setStreamingAssetsPath(BV_SOURCE_ASSETS);
    PlayerPrefs::Reload();
    SdlPlatform::Options options;
    options.width = width;
    options.height = height;
    options.resourceFolder = BV_GENERATED_ASSETS;
    auto platform = SdlPlatform::create(options);
    if (!platform) return;
    m_sdl = platform.get();
    m_sdl->setTargetFrameRate(0);
    m_engine = std::make_unique<Engine>(std::move(platform));
  }
  bool ok() const { return m_engine != nullptr; }
  Engine& engine() { return *m_engine; }
  SdlPlatform& sdl() { return *m_sdl; }

  bool stepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      m_engine->step(kFrame);
    }
    return done();
  }
  void advance(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) m_engine->step(kFrame);
  }
  /// Renders one more frame and keeps it, saved as `name`.png in the build folder.
  const FramePixels& capture(const std::string& name) {
    m_sdl->captureNextFrame();
    m_engine->step(kFrame);
    std::filesystem::create_directories(BV_SCREENSHOT_DIR);
    EXPECT_TRUE(SdlPlatform::savePng(m_sdl->capturedFrame(),
                                     std::string(BV_SCREENSHOT_DIR) + "/" + name + ".png"));
    return m_sdl->capturedFrame();
  }
  /// A mouse event at a screen point (pixels, origin bottom-left), as the window system sends it.
  void mouse(SdlPlatform::PointerEvent kind, Vector2 screen) {
    m_sdl->pushPointerEvent(kind, screen);
  }

 private:
  TempDir m_data;
  SdlPlatform* m_sdl = nullptr;
  std::unique_ptr<Engine> m_engine;
};
