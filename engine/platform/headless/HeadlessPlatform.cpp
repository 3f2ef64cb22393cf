/*
 * Turns injected input into the same per-poll report a window would give. The input methods only
 * append to one queue; pollEvents() drains it in order through apply(). Pointer state lives on
 * between polls, while key, focus and pause events are appended to the caller's lists. Quit
 * bypasses the queue as a flag that every poll reports once it is set.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include "engine/platform/headless/EstimatedFontMetrics.h"
#include "engine/platform/headless/SilentAudioDevice.h"

HeadlessPlatform::HeadlessPlatform(int width, int height) : m_width(width), m_height(height) {}

void HeadlessPlatform::setScreenSize(int width, int height) {
  m_width = width;
  m_height = height;
}

BackendServices HeadlessPlatform::services() {
  BackendServices services;
  services.audio = std::make_unique<SilentAudioDevice>();
  services.fonts = std::make_unique<EstimatedFontMetrics>();
  return services;
}

bool HeadlessPlatform::openURL(const std::string& url) {
  // Kept for tests to read; nothing is opened, so nothing is claimed.
  m_openedUrls.push_back(url);
  return false;
}

void HeadlessPlatform::pointerDown(Vector2 p) {
  m_events.push_back({Event::Kind::Down, p});
}
void HeadlessPlatform::pointerMove(Vector2 p) {
  m_events.push_back({Event::Kind::Move, p});
}
void HeadlessPlatform::pointerUp(Vector2 p) {
  m_events.push_back({Event::Kind::Up, p});
}
void HeadlessPlatform::pressKey(KeyCode key) {
  m_events.push_back({Event::Kind::Key, {}, key});
}
void HeadlessPlatform::setFocus(bool focused) {
  m_events.push_back({Event::Kind::Focus, {}, {}, focused});
}
void HeadlessPlatform::setPaused(bool paused) {
  m_events.push_back({Event::Kind::Pause, {}, {}, paused});
}

void HeadlessPlatform::pollEvents(PlatformEvents& out) {
  // Like a window system's queue: everything queued since the last poll arrives now.
  while (!m_events.empty()) {
    apply(m_events.front(), out);
    m_events.pop_front();
  }
  // Written after the drain, so a press and release queued together leave `pressed` false although
  // wentDown and wentUp are both set; the position is the last one queued.
  out.pointer.pressed = m_pressed;
  out.pointer.position = m_position;
  out.quit = m_quit;
}

void HeadlessPlatform::apply(const Event& e, PlatformEvents& out) {
  switch (e.kind) {
    case Event::Kind::Down:
      m_pressed = true;
      m_position = e.position;
      // Set here but never cleared, so a caller that reuses `out` has to reset it between polls.
      out.pointer.wentDown = true;
      break;
    case Event::Kind::Move:
      m_position = e.position;
      break;
    case Event::Kind::Up:
      m_pressed = false;
      m_position = e.position;
      out.pointer.wentUp = true;
      break;
    case Event::Kind::Key:
      out.keysDown.push_back(e.key);
      break;
    case Event::Kind::Focus:
      out.focusChanges.push_back(e.flag);
      break;
    case Event::Kind::Pause:
      out.pauseChanges.push_back(e.flag);
      break;
  }
}
