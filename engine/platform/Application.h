#pragma once
// The running app: platform code, frame-rate target, focus and pause, device services.
#include <string>

/// Platform codes as the game's rules number them.
enum class RuntimePlatform { Android = 11, LinuxPlayer = 13 };

class Platform;

class Application {
 public:
  static RuntimePlatform platform();
  static void setPlatform(RuntimePlatform code);
  static int targetFrameRate();
  static void setTargetFrameRate(int fps);
  static bool isFocused();
  static bool isPaused();
  /// Opens an address in the desktop's browser; false when that could not be started or the
  /// address is not one WebAddress lets through (logged with the reason).
  static bool OpenURL(const std::string& url);
  static void Vibrate(int milliseconds);
  static void Quit();
  static bool quitRequested();

  // Set by the engine.
  static void bind(Platform* platform);
  static void setFocused(bool focused);
  static void setPaused(bool paused);
  static void resetQuit();
};
