#pragma once
// The engine: owns the scene, the scheduler and the platform backend, and runs the frame.
// One frame (step), in this order:
//   1. input: the backend's events since the last frame (pollEvents), the screen size, the
//      pointer and keys for Input, then OnApplicationFocus / OnApplicationPause in the order
//      the changes came, and a quit request;
//   2. time: deltaTime (scaled by timeScale, 0 while paused), the fixed-step accumulator;
//   3. Start of every component added since the last frame;
//   4. fixed steps, 0.02 s of scaled time each, while the accumulator holds one: FixedUpdate
//      of every active component, then each module's fixedStep (physics: colliders refreshed
//      from their transforms, OnTriggerEnter for new contacts);
//   5. Start of components added by the fixed steps, then Update of every active component;
//   6. finished web requests handed over, then named timers and routines;
//   7. each module's frameStep, in the order engine/Modules.cpp adds them: physics (marks
//      the world stale), tweens, interface events (EventSystem: hover, press, drag, release,
//      click), audio (mixer levels);
//   8. LateUpdate of every active component;
//   9. each module's lateStep: physics, render (trails, particles, animator clocks);
//  10. render through the backend, then the objects destroyed during the frame go.
// Passes visit only active components that have the hook, in the order they were added;
// objects added during a pass are first stepped in the next one.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/sched/Scheduler.h"

/// A subsystem stepped by the frame loop (physics, tweens, ...). A module is called only for
/// the steps it overrides.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  /// After every FixedUpdate pass (step 4 above).
  virtual void fixedStep() {}
  /// After timers and routines, before LateUpdate (step 7).
  virtual void frameStep() {}
  /// After LateUpdate, before rendering (step 9).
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

  /// Adds a module; modules step in the order added, each only in the steps its class
  /// overrides (a module passed as a plain EngineModule takes part in all of them).
  template <class M>
  M& addModule(std::unique_ptr<M> module) {
    using Step = void (EngineModule::*)();
    M& added = *module;
    addModule(std::move(module), !std::is_same_v<decltype(&M::fixedStep), Step>,
              !std::is_same_v<decltype(&M::frameStep), Step>,
              !std::is_same_v<decltype(&M::lateStep), Step>);
    return added;
  }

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
  void addModule(std::unique_ptr<EngineModule> module, bool fixedStep, bool frameStep,
                 bool lateStep);
  void dispatchAppEvents(const PlatformEvents& events);
  void installServices(BackendServices services);

  Scheduler m_scheduler;
  std::unique_ptr<Platform> m_platform;
  std::vector<std::unique_ptr<EngineModule>> m_modules;
  // The modules that take part in each step, in the order added.
  std::vector<EngineModule*> m_fixedSteppers, m_frameSteppers, m_lateSteppers;
  // This frame's events, kept so that polling reuses their lists.
  PlatformEvents m_events;
  std::unique_ptr<Scene> m_scene;
  bool m_quit = false;
  bool m_installedWeb = false;
};

/// Adds the engine's standard modules (physics, tweens, ...) to a new engine. Defined in
/// engine/Modules.cpp: one line per module.
void installEngineModules(Engine& engine);
