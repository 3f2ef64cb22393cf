#include "tests/support/TestEngine.h"

#include <chrono>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "services/DesktopSdk.h"

TestEngine::TestEngine(int screenWidth, int screenHeight) {
  Storage::setPersistentDataPath(m_data.path());
  Storage::setStreamingAssetsPath(BV_SOURCE_ASSETS);
  // The sounds the build generated, so the game's sound table loads as it does in a window.
  AudioClip::setResourceFolder(BV_BUILD_DIR "/assets");
  PlayerPrefs::Reload();
  Random::InitState(12345);
  // A fresh SDK stand-in: no video left playing or loaded by an earlier test in this process.
  NativeSdk::install(std::make_unique<DesktopSdk>());
  auto platform = std::make_unique<HeadlessPlatform>(screenWidth, screenHeight);
  m_platform = platform.get();
  m_engine = std::make_unique<Engine>(std::move(platform));
}

TestEngine::~TestEngine() {
  m_engine.reset();
  PlayerPrefs::Reload();
}

bool TestEngine::stepUntilRealTime(const std::function<bool()>& done, double maxRealSeconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration<double>(maxRealSeconds);
  while (!done()) {
    if (Clock::now() >= end) return false;
    step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}
