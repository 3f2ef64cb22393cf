#pragma once
// A headless engine with a private persistent folder and the source tree's assets.
#include <memory>

#include "engine/Engine.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "harness/TempDir.h"

class TestEngine {
 public:
  explicit TestEngine(int screenWidth = 1080, int screenHeight = 1920);
  ~TestEngine();

  Engine& engine() { return *m_engine; }
  HeadlessPlatform& platform() { return *m_platform; }
  Scene& scene() { return m_engine->scene(); }
  const TempDir& dataDir() const { return m_data; }

  void step() { m_engine->step(); }
  void advance(double seconds) { m_engine->advance(seconds); }
  bool stepUntil(const std::function<bool()>& done, double maxSeconds) {
    return m_engine->stepUntil(done, maxSeconds);
  }
  /// Steps frames until `done` or until `maxRealSeconds` of wall-clock time have passed, for
  /// waits on real sockets and threads; false when time ran out.
  bool stepUntilRealTime(const std::function<bool()>& done, double maxRealSeconds);

 private:
  TempDir m_data;
  HeadlessPlatform* m_platform;
  std::unique_ptr<Engine> m_engine;
};
