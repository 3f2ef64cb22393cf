#pragma once
// The backend contract: everything a platform backend provides, in one place. A backend is a
// Platform subclass; besides the virtuals below it hands the engine its BackendServices (sound,
// text measurement, pictures, web transport) once, when the engine starts on it.
// platform/sdl (a window) and platform/headless (none; tests, tools, benchmarks) implement all
// of it, and tests/engine/PlatformContractTest runs the same cases against both.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Math.h"
#include "engine/net/WebRequest.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Sprite.h"

class Scene;

/// Keys the game reacts to.
enum class KeyCode { Escape, Space, Return, F1, F2, F3 };

/// Everything that happened since the previous poll. A backend folds every event queued since
/// then into one value: a press and a release between two polls both show, the position is
/// the last one, keys and window changes keep their order.
struct PlatformEvents {
  struct Pointer {
    bool pressed = false;  // held at the end of the poll
    bool wentDown = false;
    bool wentUp = false;
    Vector2 position{0, 0};  // screen pixels, origin bottom-left, y up
  } pointer;
  std::vector<KeyCode> keysDown;
  std::vector<bool> focusChanges;  // in order: true gained, false lost
  std::vector<bool> pauseChanges;  // true paused, false resumed
  bool quit = false;
};

/// What a backend supplies with it. The engine installs every entry when it starts on the
/// backend and puts the headless default back when it stops; an empty entry keeps the default.
/// The defaults live beside the headless backend (engine/platform/headless).
struct BackendServices {
  /// Sound output for AudioSource. Default: SilentAudioDevice (voices last their clip's
  /// length, nothing is heard).
  std::unique_ptr<AudioDevice> audio;
  /// Text measurement matching the faces render() draws with. Default: EstimatedFontMetrics.
  std::unique_ptr<FontMetrics> fonts;
  /// Pixel sizes of pictures by resource path. Default: PNG headers below SpriteLoader's
  /// resource folder, or 100 x 100 placeholders when no folder is set.
  SpriteLoader::Lookup pictures;
  /// Carries WebRequest's http(s) requests. Default: a CurlTransport made on first use.
  std::shared_ptr<WebRequest::HttpTransport> web;
};

class Platform {
 public:
  virtual ~Platform() = default;
  /// Short name of the backend ("sdl", "headless").
  virtual const char* name() const = 0;
  /// The backend's services; called once, by the engine that starts on this backend. The
  /// entries stay valid while the platform lives.
  virtual BackendServices services() = 0;
  /// Gathers every input and window event queued since the previous call (see
  /// PlatformEvents); called once at the start of each frame.
  virtual void pollEvents(PlatformEvents& out) = 0;
  /// Size of the drawing area in device pixels; it may change between polls (a resized
  /// window), never during a frame.
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  /// Dots per inch of the screen the window is on.
  virtual float screenDpi() const { return 160; }
  /// Draws the frame (nothing headless).
  virtual void render(Scene&) {}
  /// False when no frame is ever shown (a headless run told so): trails are not sampled and
  /// particle systems keep only their play clock.
  virtual bool drawsFrames() const { return true; }
  /// Real seconds of the frame that just ended, after waiting out the frame-rate target
  /// (headless: a fixed 1/60 s, no waiting).
  virtual double frameSeconds() = 0;
  /// Hands a web address to the desktop's browser; only addresses WebAddress lets through
  /// get here (Application::OpenURL checks). True only when an opener was started; headless
  /// opens nothing and says false.
  virtual bool openURL(const std::string& url) = 0;
  /// Vibrates the device for `milliseconds`; no answer, nothing on a desktop without one.
  virtual void vibrate(int milliseconds) = 0;
  /// Frames per second frameSeconds() waits for; 0 or less: no waiting.
  virtual void setTargetFrameRate(int) {}
};
