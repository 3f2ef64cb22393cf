#include "engine/platform/headless/HeadlessPlatform.h"

HeadlessPlatform::HeadlessPlatform(int width, int height) : m_width(width), m_height(height) {}

void HeadlessPlatform::setScreenSize(int width, int height) {
  m_width = width;
  m_height = height;
}

bool HeadlessPlatform::openURL(const std::string& url) {
  m_openedUrls.push_back(url);
  return true;
}

void HeadlessPlatform::pointerDown(Vector2 p) { m_events.push_back({Event::Kind::Down, p}); }
void HeadlessPlatform::pointerMove(Vector2 p) { m_events.push_back({Event::Kind::Move, p}); }
void HeadlessPlatform::pointerUp(Vector2 p) { m_events.push_back({Event::Kind::Up, p}); }
void HeadlessPlatform::pressKey(KeyCode key) { m_events.push_back({Event::Kind::Key, {}, key}); }
void HeadlessPlatform::setFocus(bool focused) { m_events.push_back({Event::Kind::Focus, {}, {}, focused}); }
void HeadlessPlatform::setPaused(bool paused) { m_events.push_back({Event::Kind::Pause, {}, {}, paused}); }

void HeadlessPlatform::pollEvents(PlatformEvents& out) {
  out.pointer.pressed = m_pressed;
  out.pointer.position = m_position;
  out.quit = m_quit;
  if (m_events.empty()) return;
  // One injected event per frame, so that a down and an up never share a frame.
  const Event e = m_events.front();
  m_events.pop_front();
  switch (e.kind) {
    case Event::Kind::Down:
      m_pressed = true;
      m_position = e.position;
      out.pointer.wentDown = true;
      break;
    case Event::Kind::Move: m_position = e.position; break;
    case Event::Kind::Up:
      m_pressed = false;
      m_position = e.position;
      out.pointer.wentUp = true;
      break;
    case Event::Kind::Key: out.keysDown.push_back(e.key); break;
    case Event::Kind::Focus: out.focusChanges.push_back(e.flag); break;
    case Event::Kind::Pause: out.pauseChanges.push_back(e.flag); break;
  }
  out.pointer.pressed = m_pressed;
  out.pointer.position = m_position;
}
