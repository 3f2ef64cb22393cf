#pragma once
// Named timers and routines of every component, ticked once per frame after Update.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sched/Routine.h"

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// The scheduler of the running engine.
  static Scheduler* current();

  /// Fires due timers, then resumes routines whose waits are over.
  void tick();
  size_t routineCount() const;

  // Used by Component.
  static void addTimer(const Component* owner, const std::string& name, double delay, double every,
                       std::function<void()> fn);
  static void cancelTimers(const Component* owner, const std::string* name);
  static bool hasTimer(const Component* owner, const std::string& name);
  static RoutineId startRoutine(Component* owner, Routine routine);
  static void stopRoutine(RoutineId id);
  static void stopRoutinesOf(const Component* owner);
  static bool isRunning(RoutineId id);
  /// Drops every timer and routine of a component that is going away.
  static void forget(const Component* owner);

 private:
  struct Timer;
  struct Entry;
  void tickTimers();
  void tickRoutines();
  bool resume(Entry& entry);
  void resolveWait(Entry& entry);
  void compact();

  std::vector<std::unique_ptr<Timer>> m_timers;
  std::vector<std::unique_ptr<Entry>> m_routines;
  RoutineId m_nextId = 1;
};

/// Lets a routine wait for another one: `co_await Nested(StepThrough())`.
struct NestedRoutine {
  Routine child;
  RoutineId id = 0;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle parent);
  void await_resume() const noexcept {}
};
inline NestedRoutine Nested(Routine child) {
  return NestedRoutine{std::move(child)};
}
