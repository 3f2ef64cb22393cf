#pragma once
// No window: a fixed frame time and input injected by tests, tools and benchmarks. Its services
// are the engine's defaults (SilentAudioDevice, EstimatedFontMetrics, pictures from the
// resource folder or placeholders, the CurlTransport).
#include <deque>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(int width = 1080, int height = 1920);

  const char* name() const override { return "headless"; }
  BackendServices services() override;
  void pollEvents(PlatformEvents& out) override;
  int screenWidth() const override { return m_width; }
  int screenHeight() const override { return m_height; }
  void render(Scene&) override { ++m_framesRendered; }
  bool drawsFrames() const override { return m_drawsFrames; }
  double frameSeconds() override { return m_frameSeconds; }
  bool openURL(const std::string& url) override;
  void vibrate(int milliseconds) override { m_vibrations.push_back(milliseconds); }

  void setScreenSize(int width, int height);
  void setFrameSeconds(double seconds) { m_frameSeconds = seconds; }
  /// Off for runs that only play (benchmarks, bots): no trail or particle is computed.
  void setDrawsFrames(bool draws) { m_drawsFrames = draws; }

  // Input as a window system would queue it: the next poll takes every event queued so far,
  // in order. Step a frame between two calls to put them in different frames.
  void pointerDown(Vector2 screen);
  void pointerMove(Vector2 screen);
  void pointerUp(Vector2 screen);
  void pressKey(KeyCode key);
  void setFocus(bool focused);
  void setPaused(bool paused);
  void requestQuit() { m_quit = true; }

  /// Web addresses the game asked to open (none is opened: openURL says false).
  const std::vector<std::string>& openedUrls() const { return m_openedUrls; }
  const std::vector<int>& vibrations() const { return m_vibrations; }
  int framesRendered() const { return m_framesRendered; }

 private:
  struct Event {
    enum class Kind { Down, Move, Up, Key, Focus, Pause } kind;
    Vector2 position{0, 0};
    KeyCode key = KeyCode::Escape;
    bool flag = false;
  };

  int m_width;
  int m_height;
  double m_frameSeconds = 1.0 / 60.0;
  void apply(const Event& e, PlatformEvents& out);

  bool m_pressed = false;
  Vector2 m_position{0, 0};
  bool m_quit = false;
  int m_framesRendered = 0;
  bool m_drawsFrames = true;
  std::deque<Event> m_events;
  std::vector<std::string> m_openedUrls;
  std::vector<int> m_vibrations;
};
