/*
 * Keeps the app's state in file-level variables and passes device requests to the bound backend.
 * The engine sets focus, pause and backend, while the game reads them and asks for services.
 * Without a backend, requests do nothing and OpenURL() returns false.
 */
#include "engine/platform/Application.h"

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WebAddress.h"

namespace {
RuntimePlatform g_platform = RuntimePlatform::LinuxPlayer;
int g_targetFrameRate = -1;
bool g_focused = true;
bool g_paused = false;
bool g_quit = false;
Platform* g_backend = nullptr;
}  // namespace

RuntimePlatform Application::platform() {
  return g_platform;
}
void Application::setPlatform(RuntimePlatform code) {
  g_platform = code;
}
int Application::targetFrameRate() {
  return g_targetFrameRate;
}
void Application::setTargetFrameRate(int fps) {
  g_targetFrameRate = fps;
  // bind() does not pass on a target stored while no backend was bound.
  if (g_backend) g_backend->setTargetFrameRate(fps);
}
bool Application::isFocused() {
  return g_focused;
}
bool Application::isPaused() {
  return g_paused;
}
bool Application::OpenURL(const std::string& url) {
  if (const std::string problem = WebAddress::whyNotOpenable(url); !problem.empty()) {
    std::string shown = url.substr(0, 200);
    for (char& c : shown) {
      // Keeps the log entry to printable ASCII: a line break becomes one question mark, a two-byte
      // UTF-8 letter two.
      if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
    }
    Debug::LogError("[platform] not opening \"" + shown + "\": " + problem);
    return false;
  }
  return g_backend && g_backend->openURL(url);
}
void Application::Vibrate(int milliseconds) {
  if (g_backend) g_backend->vibrate(milliseconds);
}
void Application::Quit() {
  // Only raises a flag, which stays up until resetQuit().
  g_quit = true;
}
bool Application::quitRequested() {
  return g_quit;
}
void Application::bind(Platform* platform) {
  g_backend = platform;
}
void Application::setFocused(bool focused) {
  g_focused = focused;
}
void Application::setPaused(bool paused) {
  g_paused = paused;
}
void Application::resetQuit() {
  g_quit = false;
}
