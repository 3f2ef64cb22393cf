#pragma once
// The game in a real SDL window for the window tests: a private data folder, the generated art,
// frames stepped at 60 a second, screenshots saved in the build folder, mouse events.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "boot/gameRoot.h"
#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/AddItemEffectCon.h"
#include "gameplay/GameContrl.h"
#include "harness/TempDir.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIGdprCon.h"
#include "scene/BoardScene.h"
#include "scene/SoundScene.h"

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
  /// A window of `width` x `height` logical units (the phone shape by default). The player's
  /// files go to `dataFolder`, so that a later window can start the game again on them; to a
  /// fresh folder of the window's own when it is empty.
  explicit WindowGame(int width = 540, int height = 960, const std::string& dataFolder = {}) {
    if (dataFolder.empty()) m_ownData.emplace();
    Storage::setPersistentDataPath(dataFolder.empty() ? m_ownData->path() : dataFolder);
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

  /// Builds the game scene with its sounds and steps until the boot has finished, the first
  /// start's gift pop-up over the lobby; false when it has not within 10 s.
  bool bootToGiftPopup(GameScene& scene) {
    SoundScene::Build();
    scene = buildGameScene();
    return stepUntil([&] { return scene.root->bootState == BootState::Finished; }, 10);
  }
  /// Boots, taps the gift pop-up away and turns the consent question down unanswered with the
  /// back key, as a player in a hurry would; false when the boot failed.
  bool boot(GameScene& scene) {
    if (!bootToGiftPopup(scene)) return false;
    tapAwayGainPopup();
    dismissConsent();
    return true;
  }
  /// Boots and starts level 1 as the lobby would, ready for aiming; null when either failed.
  GameContrl* startLevelOne(GameScene& scene) {
    if (!boot(scene)) return nullptr;
    scene.game->OnStartGuanKaGame(1, 1);
    if (!stepUntil([&] { return scene.game->nStartGame == 1 && scene.game->oBullet; }, 10))
      return nullptr;
    advance(0.6);
    return scene.game;
  }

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
  /// A player's click on the middle of `go`: press, a short hold, release.
  void click(GameObject* go) { tap(RectTransform::Of(go)->screenPosition()); }
  /// A press and release at a screen point, a frame after the last step.
  void tap(Vector2 at) {
    advance(kFrame);
    mouse(SdlPlatform::PointerEvent::Down, at);
    advance(0.05);
    mouse(SdlPlatform::PointerEvent::Up, at);
    advance(0.1);
  }
  /// The first start's daily gift shows its popup over everything: taps it away with a click in
  /// the middle of the window, as a player would.
  void tapAwayGainPopup() {
    AddItemEffectCon* popup =
        UICanvasCon::inst ? UICanvasCon::inst->uiItemEffectCon.get() : nullptr;
    ASSERT_TRUE(popup && popup->gameObject()->activeSelf()) << "no gain popup to tap away";
    tap(Vector2(m_sdl->screenWidth() / 2.0f, m_sdl->screenHeight() / 2.0f));
    ASSERT_FALSE(popup->gameObject()->activeSelf()) << "the tap did not close the gain popup";
  }
  /// A new player's consent window, which opens once the gift pop-up is gone: Escape closes it
  /// and the question stays open for the next start.
  void dismissConsent() {
    UIGdprCon* consent = UICanvasCon::inst ? UICanvasCon::inst->uigdprcon.get() : nullptr;
    ASSERT_TRUE(consent && consent->isShown()) << "a new player is not asked for consent";
    SdlPlatform::pushKeyEvent(KeyCode::Escape);
    advance(0.1);
    ASSERT_FALSE(consent->isShown()) << "Escape did not close the consent window";
  }

 private:
  std::optional<TempDir> m_ownData;
  SdlPlatform* m_sdl = nullptr;
  std::unique_ptr<Engine> m_engine;
};
