#include "tests/support/TestEngine.h"

#include "engine/audio/AudioClip.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"

TestEngine::TestEngine(int screenWidth, int screenHeight) {
  Storage::setPersistentDataPath(m_data.path());
  Storage::setStreamingAssetsPath(BV_SOURCE_ASSETS);
  // The sounds the build generated, so the game's sound table loads as it does in a window.
  AudioClip::setResourceFolder(BV_BUILD_DIR "/assets");
  PlayerPrefs::Reload();
  Random::InitState(12345);
  auto platform = std::make_unique<HeadlessPlatform>(screenWidth, screenHeight);
  m_platform = platform.get();
  m_engine = std::make_unique<Engine>(std::move(platform));
}

TestEngine::~TestEngine() {
  m_engine.reset();
  PlayerPrefs::Reload();
}
