#pragma once
// What a platform backend provides: the window (or none), input, real time and device services.
// platform/sdl and platform/headless implement all of it.
#include <string>
#include <vector>

#include "engine/core/Math.h"

class Scene;

/// Keys the game reacts to.
enum class KeyCode { Escape, Space, Return, F1, F2, F3 };

/// Everything that happened since the previous poll.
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

class Platform {
 public:
  virtual ~Platform() = default;
  virtual const char* name() const = 0;
  /// Gathers input and window events; called once at the start of each frame.
  virtual void pollEvents(PlatformEvents& out) = 0;
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
  virtual float screenDpi() const { return 160; }
  /// Draws the frame (nothing headless).
  virtual void render(Scene&) {}
  /// Real seconds of the frame that just ended (headless: a fixed 1/60 s).
  virtual double frameSeconds() = 0;
  virtual bool openURL(const std::string& url) = 0;
  virtual void vibrate(int milliseconds) = 0;
  virtual void setTargetFrameRate(int) {}
};
