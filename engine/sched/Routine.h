#pragma once
// Routines: C++20 coroutines stepped once per frame by the scheduler.
//
//   Routine Blink(float every) {
//     while (true) { co_await Wait(every); toggle(); }
//   }
//   StartCoroutine(Blink(0.5f));
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

class Component;
using RoutineId = std::uint64_t;

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { None, Seconds, RealSeconds, Frame, Until };
  Kind kind = Kind::None;
  double seconds = 0;  // Seconds/RealSeconds: the duration asked for
  double target = 0;   // resolved by the scheduler: engine or real time to wake at
  int frame = 0;       // Frame: wake at this frame count or later
  std::function<bool()> until;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Component* owner = nullptr;
    // Engine time the current resumption was due at; later waits count from it so that a
    // routine waiting 0.08 s again and again does not drift by a frame each time.
    double resumeBase = -1;
    bool finished = false;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept {
      finished = true;
      return {};
    }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : m_handle(h) {}
  Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (m_handle) m_handle.destroy();
      m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
  }
  ~Routine() {
    if (m_handle) m_handle.destroy();
  }
  Handle release() { return std::exchange(m_handle, {}); }
  bool valid() const { return static_cast<bool>(m_handle); }

 private:
  Handle m_handle;
};

/// Awaitable that parks a routine until its wait condition holds.
struct RoutineAwait {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};

/// Waits `seconds` of scaled engine time (stops while the time scale is 0).
inline RoutineAwait Wait(double seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Seconds;
  w.seconds = seconds;
  return {std::move(w)};
}
/// Waits `seconds` of unscaled time.
inline RoutineAwait WaitRealtime(double seconds) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::RealSeconds;
  w.seconds = seconds;
  return {std::move(w)};
}
/// Resumes in the next frame.
RoutineAwait NextFrame();
/// Resumes in the first frame in which `condition` holds (checked once per frame).
inline RoutineAwait WaitUntil(std::function<bool()> condition) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Until;
  w.until = std::move(condition);
  return {std::move(w)};
}
