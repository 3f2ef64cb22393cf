/*
 * Connects a platform backend to the process-wide services and drives the scene frame by frame
 * until a quit is asked for. The constructor sets the shared state (active scene, time,
 * application, screen, services) before it adds the modules, and the destructor takes the scene
 * down before the services it may use. `run`, `advance` and `stepUntil` all go through `step`,
 * which fixes the order in which scene passes, modules, web requests and timers see a frame.
 */
#include "engine/Engine.h"

#include <signal.h>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/time/Time.h"

namespace {
// The engine constructed last; the destructor clears it only when it still points at the engine
// being destroyed.
Engine* g_engine = nullptr;
volatile sig_atomic_t g_stopSignal = 0;

// Only stores a flag, because little else is allowed inside a signal handler; the loop in `run`
// reads it between frames.
void onStopSignal(int signal) {
  g_stopSignal = signal;
}

// Turns SIGTERM and SIGINT into a quit for as long as it lives. The handlers reset themselves,
// so a second signal ends the process the default way.
class StopSignals {
 public:
  StopSignals() {
    // A signal left over from an earlier run would otherwise end this one before its first frame.
    g_stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGTERM, &action, &m_oldTerm);
    sigaction(SIGINT, &action, &m_oldInt);
  }
  ~StopSignals() {
    sigaction(SIGTERM, &m_oldTerm, nullptr);
    sigaction(SIGINT, &m_oldInt, nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  struct sigaction m_oldTerm {};
  struct sigaction m_oldInt {};
};
}  // namespace

Engine::Engine(std::unique_ptr<Platform> platform)
    : m_platform(std::move(platform)), m_scene(std::make_unique<Scene>()) {
  g_engine = this;
  Scene::setActive(m_scene.get());
  Time::reset();
  Application::bind(m_platform.get());
  Application::setFocused(true);
  Application::setPaused(false);
  Application::resetQuit();
  Screen::set(m_platform->screenWidth(), m_platform->screenHeight(), m_platform->screenDpi());
  installServices(m_platform->services());
  installEngineModules(*this);
}

Engine::~Engine() {
  // Goes first, while the scheduler, modules and services still exist: component destructors call
  // Scheduler::forget.
  m_scene.reset();
  m_fixedSteppers.clear();
  m_frameSteppers.clear();
  m_lateSteppers.clear();
  m_modules.clear();
  // The backend's services go before the backend does.
  AudioDevice::install(nullptr);
  FontMetrics::install(nullptr);
  SpriteLoader::setLookup(nullptr);
  if (m_installedWeb) WebRequest::setHttpTransport(nullptr);
  Application::bind(nullptr);
  if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::current() {
  return g_engine;
}

void Engine::installServices(BackendServices services) {
  AudioDevice::install(std::move(services.audio));
  FontMetrics::install(std::move(services.fonts));
  SpriteLoader::setLookup(std::move(services.pictures));
  // Noted before `services.web` is moved from; the destructor then removes a transport only when
  // this engine installed one.
  m_installedWeb = services.web != nullptr;
  if (m_installedWeb) WebRequest::setHttpTransport(std::move(services.web));
}

void Engine::addModule(std::unique_ptr<EngineModule> module, bool fixedStep, bool frameStep,
                       bool lateStep) {
  // The raw pointers are taken before the move below empties `module`; they stay valid because
  // m_modules owns the object.
  if (fixedStep) m_fixedSteppers.push_back(module.get());
  if (frameStep) m_frameSteppers.push_back(module.get());
  if (lateStep) m_lateSteppers.push_back(module.get());
  m_modules.push_back(std::move(module));
}

void Engine::dispatchAppEvents(const PlatformEvents& events) {
  // Each change is delivered, so focus lost and regained between two frames gives two callbacks,
  // not none.
  for (bool focused : events.focusChanges) {
    Application::setFocused(focused);
    m_scene->forEachActive([focused](Component& c) { c.OnApplicationFocus(focused); });
  }
  for (bool paused : events.pauseChanges) {
    Application::setPaused(paused);
    m_scene->forEachActive([paused](Component& c) { c.OnApplicationPause(paused); });
  }
  if (events.quit) m_quit = true;
}

void Engine::step(double seconds) {
  PlatformEvents& events = m_events;
  events.pointer = {};
  events.keysDown.clear();
  events.focusChanges.clear();
  events.pauseChanges.clear();
  events.quit = false;
  m_platform->pollEvents(events);
  Screen::set(m_platform->screenWidth(), m_platform->screenHeight(), m_platform->screenDpi());
  Input::beginFrame(events);
  dispatchAppEvents(events);
  Time::beginFrame(seconds, Application::isPaused());

  m_scene->runStarts();
  // Runs zero or more times a frame: at 0.02 s a step, a 0.05 s frame starting from an empty
  // accumulator steps twice and carries 0.01 s over.
  while (Time::enterFixedStep()) {
    m_scene->fixedUpdate();
    for (EngineModule* m : m_fixedSteppers) m->fixedStep();
    Time::leaveFixedStep();
  }
  // Repeated so that components added by the fixed steps get Start before their first Update.
  m_scene->runStarts();
  m_scene->update();
  WebRequest::pollAll();
  m_scheduler.tick();
  for (EngineModule* m : m_frameSteppers) m->frameStep();
  m_scene->lateUpdate();
  for (EngineModule* m : m_lateSteppers) m->lateStep();
  m_platform->render(*m_scene);
  // Last, so that objects destroyed during the frame still exist for the passes and the rendering
  // above.
  m_scene->flushDestroyed();
}

void Engine::advance(double seconds) {
  double elapsed = 0;
  // The margin absorbs rounding: ten frames of 0.1 s add up to slightly less than 1.0, and without
  // it an eleventh would run.
  while (elapsed + 1e-9 < seconds) {
    const double dt = m_platform->frameSeconds();
    step(dt);
    elapsed += dt;
  }
}

bool Engine::stepUntil(const std::function<bool()>& done, double maxSeconds) {
  double elapsed = 0;
  // Tested before the time limit, so a condition already true costs no frame and one met by the
  // last frame still counts.
  while (!done()) {
    if (elapsed >= maxSeconds) return false;
    const double dt = m_platform->frameSeconds();
    step(dt);
    elapsed += dt;
  }
  return true;
}

int Engine::run() {
  {
    // Scoped to the loop, so the previous handlers are back before OnApplicationQuit is called.
    const StopSignals signals;
    while (!m_quit && !Application::quitRequested() && g_stopSignal == 0) step();
  }
  m_scene->forEachActive([](Component& c) { c.OnApplicationQuit(); });
  return 0;
}
