#pragma once
// The engine: owns the scene, the scheduler and the platform backend, and runs the frame:
// input -> fixed steps (FixedUpdate, then modules) -> Update -> web requests, timers, routines
// -> module frame steps (tweens) -> LateUpdate -> render -> deferred destroys.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/sched/Scheduler.h"

/// A subsystem stepped by the frame loop (physics, tweens, ...).
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  /// After every FixedUpdate pass.
  virtual void fixedStep() {}
  /// After timers and routines, before LateUpdate.
  virtual void frameStep() {}
  /// After LateUpdate, before rendering.
  virtual void lateStep() {}
};

class Engine {
 public:
  explicit Engine(std::unique_ptr<Platform> platform);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();

  Scene& scene() { return *m_scene; }
  Platform& platform() { return *m_platform; }
  Scheduler& scheduler() { return m_scheduler; }

  /// Adds a module; modules step in the order added.
  EngineModule& addModule(std::unique_ptr<EngineModule> module);

  /// One frame of `seconds` real time.
  void step(double seconds);
  /// One frame of the platform's own frame time.
  void step() { step(m_platform->frameSeconds()); }
  /// Steps frames of the platform's frame time until `seconds` have passed.
  void advance(double seconds);
  /// Steps frames until `done` holds or `maxSeconds` have passed; true when `done` held.
  bool stepUntil(const std::function<bool()>& done, double maxSeconds);
  /// Runs until the platform or the game asks to quit, or SIGTERM or SIGINT arrives (a second
  /// one ends the process at once); then calls OnApplicationQuit. Returns the exit code.
  int run();

 private:
  void dispatchAppEvents(const PlatformEvents& events);
  void installServices(BackendServices services);

  Scheduler m_scheduler;
  std::unique_ptr<Platform> m_platform;
  std::vector<std::unique_ptr<EngineModule>> m_modules;
  std::unique_ptr<Scene> m_scene;
  bool m_quit = false;
  bool m_installedWeb = false;
};

/// Adds the engine's standard modules (physics, tweens, ...) to a new engine. Defined in
/// engine/Modules.cpp: one line per module.
void installEngineModules(Engine& engine);
