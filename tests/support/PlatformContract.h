/*
 * Runs one set of checks against whichever backend the parameter's factory supplies. SetUp makes
 * the driver, lets it open a backend and hands that backend to an Engine; the input cases then
 * queue events through the driver, call step() and read the result from static services such as
 * Input and Application. Events become visible at the step after they are queued, so the number of
 * step() calls before a check matters.
 */
#pragma once
// The backend contract (engine/platform/Platform.h) as test cases. Each test program that
// has a backend includes this once and instantiates the suite with its own PlatformDriver:
// tests/engine/PlatformContractTest.cpp (headless), tests/frontend/SdlPlatformContractTest.cpp
// (SDL under Xvfb).
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/platform/headless/EstimatedFontMetrics.h"
#include "engine/platform/headless/SilentAudioDevice.h"
#include "tests/support/LogCapture.h"

/// Opens a backend and queues events on it the way its window system would.
class PlatformDriver {
 public:
  enum class Pointer { Down, Move, Up };
  virtual ~PlatformDriver() = default;
  virtual const char* name() const = 0;
  /// A fresh backend; null when it cannot open here (the case then fails).
  virtual std::unique_ptr<Platform> open() = 0;
  // The cases compare this point with Input::mousePosition() for exact equality, so whatever a
  // driver queues has to come back as the same point.
  virtual void pointer(Platform& platform, Pointer kind, Vector2 screen) = 0;
  virtual void key(Platform& platform, KeyCode key) = 0;
  virtual void focus(Platform& platform, bool gained) = 0;
};

using PlatformDriverFactory = std::function<std::unique_ptr<PlatformDriver>()>;

class PlatformContract : public ::testing::TestWithParam<PlatformDriverFactory> {
 protected:
  void SetUp() override {
    m_driver = GetParam()();
    auto platform = m_driver->open();
    // A fatal failure here makes gtest skip the test body, so the cases may use the engine without
    // checking it.
    ASSERT_NE(platform, nullptr) << m_driver->name() << " backend did not open";
    m_platform = platform.get();
    m_engine = std::make_unique<Engine>(std::move(platform));
    step();  // whatever the window system says at first (focus, size) is behind us
  }
  void step() { m_engine->step(1.0 / 60.0); }
  void pointer(PlatformDriver::Pointer kind, Vector2 at) {
    m_driver->pointer(*m_platform, kind, at);
  }

  // Declared before m_engine and so destroyed after it: the driver is still there while the engine
  // shuts down.
  std::unique_ptr<PlatformDriver> m_driver;
  // Not owned: it lets the driver reach the backend that was moved into the engine, and must not
  // be used once m_engine is reset.
  Platform* m_platform = nullptr;
  std::unique_ptr<Engine> m_engine;
};

namespace platform_contract {
class FocusLog : public Behaviour<FocusLog> {
 public:
  std::vector<bool> changes;
  void OnApplicationFocus(bool focused) override { changes.push_back(focused); }
};

// Runs `call` with no program on the PATH, so nothing outside can be started.
template <typename Call>
auto withEmptyPath(Call call) {
  const char* old = std::getenv("PATH");
  // Copied, because setenv may invalidate the pointer that getenv returned.
  const std::string saved = old ? old : "";
  setenv("PATH", "/nonexistent", 1);
  // Kept in a variable so PATH can be put back before returning; the call must therefore return a
  // value.
  auto result = call();
  setenv("PATH", saved.c_str(), 1);
  return result;
}
}  // namespace platform_contract

TEST_P(PlatformContract, APressAndAReleaseBetweenTwoPollsBothReachTheFrame) {
  const Vector2 at(40, 60);
  pointer(PlatformDriver::Pointer::Down, at);
  // Both events are queued before any step, so a backend that merely sampled the button at each
  // poll would find it up both times and miss the click.
  pointer(PlatformDriver::Pointer::Up, at);
  step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), at);
  step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_P(PlatformContract, ADragOverSeveralFramesIsBeganHeldMovedEnded) {
  pointer(PlatformDriver::Pointer::Down, {100, 200});
  step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  pointer(PlatformDriver::Pointer::Move, {150, 260});
  // Two moves in one frame collapse into a single Moved phase at the later point, (160, 270).
  pointer(PlatformDriver::Pointer::Move, {160, 270});
  step();
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::mousePosition(), Vector2(160, 270)) << "the last position of the frame";
  step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  pointer(PlatformDriver::Pointer::Up, {160, 270});
  step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_P(PlatformContract, KeysAndFocusChangesQueuedTogetherArriveInOrderInOneFrame) {
  auto* log = GameObject::Create("focus log")->AddComponent<platform_contract::FocusLog>();
  step();
  m_driver->key(*m_platform, KeyCode::Escape);
  m_driver->key(*m_platform, KeyCode::Space);
  m_driver->focus(*m_platform, false);
  m_driver->focus(*m_platform, true);
  step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  // Comparing the whole list checks order and count: a backend that merged the loss and the gain
  // would leave it shorter or empty.
  EXPECT_EQ(log->changes, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Application::isFocused());
  step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_P(PlatformContract, OnlyWebAddressesGoOutAndNothingIsClaimedWithoutAnOpener) {
  for (const char* address :
       {"file:///etc/passwd", "javascript:alert(1)", "--help", "smb://host/share", ""}) {
    LogCapture log;
    EXPECT_FALSE(Application::OpenURL(address)) << address;
    EXPECT_TRUE(log.contains("not opening")) << address;
  }
  // A web address has to report false as well when no program can be found to open it.
  EXPECT_FALSE(platform_contract::withEmptyPath(
      [] { return Application::OpenURL("https://example.org/"); }));
}

TEST_P(PlatformContract, ServicesAnswerWhileTheEngineRunsAndDefaultsComeBackAfter) {
  EXPECT_GT(FontMetrics::current().width("Brick", 40, "en", false), 0);
  EXPECT_GT(FontMetrics::current().lineHeight(40, "en"), 0);
  EXPECT_EQ(Screen::width(), m_platform->screenWidth());
  EXPECT_EQ(Screen::height(), m_platform->screenHeight());
  EXPECT_GT(m_platform->frameSeconds(), 0);
  m_engine.reset();
  // dynamic_cast on a pointer gives null for a different type, so these checks identify which
  // default is current.
  EXPECT_NE(dynamic_cast<const EstimatedFontMetrics*>(&FontMetrics::current()), nullptr);
  EXPECT_NE(dynamic_cast<SilentAudioDevice*>(&AudioDevice::current()), nullptr);
}
