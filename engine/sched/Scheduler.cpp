/*
 * Runs delayed calls and coroutines for components against the engine clock. The static calls work
 * on the scheduler constructed last and have no effect without one. Cancelling and stopping only
 * set flags; tick erases flagged items in its last step, so callbacks and routines may add, cancel
 * or stop while the lists are being walked. Items sit behind unique_ptr, so references to them
 * survive growth of the vectors.
 */
#include "engine/sched/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/time/Time.h"

namespace {
Scheduler* g_current = nullptr;
}

// The owner pointer serves only as a key to compare with; it is not dereferenced here.
struct Scheduler::Timer {
  const Component* owner;
  std::string name;
  double due;
  double every;  // < 0: once
  std::shared_ptr<std::function<void()>> fn;
  bool cancelled = false;
};

// `stopped` asks compact() to destroy the coroutine frame; `running` holds that off while the
// routine's own code is on the stack.
struct Scheduler::Entry {
  RoutineId id;
  const Component* owner;
  Routine::Handle handle;
  bool stopped = false;
  bool running = false;
};

// Rethrows to tell the exception types apart. A failed routine counts as finished, so tick goes on
// and a parent waiting for it resumes.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("[sched] routine failed: ") + e.what());
  } catch (...) {
    Debug::LogError("[sched] routine failed with an unknown error");
  }
  finished = true;
}

// A routine that waits in frame 10 wakes at frame 11, even if this frame's tick is still to come.
RoutineAwait NextFrame() {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Frame;
  w.frame = Time::frameCount() + 1;
  return {std::move(w)};
}

Scheduler::Scheduler() {
  g_current = this;
}

Scheduler::~Scheduler() {
  for (auto& e : m_routines)
    if (e->handle) e->handle.destroy();
  // A scheduler constructed later may have taken over; it must stay current.
  if (g_current == this) g_current = nullptr;
}

Scheduler* Scheduler::current() {
  return g_current;
}

size_t Scheduler::routineCount() const {
  return std::count_if(m_routines.begin(), m_routines.end(),
                       [](const auto& e) { return !e->stopped; });
}

void Scheduler::addTimer(const Component* owner, const std::string& name, double delay,
                         double every, std::function<void()> fn) {
  // Without a scheduler the call is dropped. A negative delay counts as 0, due at the next tick.
  if (!g_current) return;
  g_current->m_timers.push_back(
      std::make_unique<Timer>(Timer{owner, name, Time::timeAsDouble() + std::max(0.0, delay), every,
                                    std::make_shared<std::function<void()>>(std::move(fn))}));
}

// A null name cancels the owner's timers whatever their names.
void Scheduler::cancelTimers(const Component* owner, const std::string* name) {
  if (!g_current) return;
  for (auto& t : g_current->m_timers)
    if (t->owner == owner && (!name || t->name == *name)) t->cancelled = true;
}

bool Scheduler::hasTimer(const Component* owner, const std::string& name) {
  if (!g_current) return false;
  return std::any_of(g_current->m_timers.begin(), g_current->m_timers.end(), [&](const auto& t) {
    return !t->cancelled && t->owner == owner && t->name == name;
  });
}

// Returns 0, which is no valid id, when there is nothing to run. A routine that finishes before
// its first wait still gets an id, but isRunning() is already false for it.
RoutineId Scheduler::startRoutine(Component* owner, Routine routine) {
  if (!g_current || !routine.valid()) return 0;
  Routine::Handle handle = routine.release();
  // Nested routines read the owner from the promise, so it must be set before the first resume.
  handle.promise().owner = owner;
  auto entry = std::make_unique<Entry>(Entry{g_current->m_nextId++, owner, handle});
  Entry& ref = *entry;
  g_current->m_routines.push_back(std::move(entry));
  const RoutineId id = ref.id;
  // Runs at once up to its first wait.
  g_current->resume(ref);
  return id;
}

void Scheduler::stopRoutine(RoutineId id) {
  if (!g_current) return;
  for (auto& e : g_current->m_routines)
    if (e->id == id) e->stopped = true;
}

void Scheduler::stopRoutinesOf(const Component* owner) {
  if (!g_current) return;
  for (auto& e : g_current->m_routines)
    if (e->owner == owner) e->stopped = true;
}

bool Scheduler::isRunning(RoutineId id) {
  if (!g_current) return false;
  return std::any_of(g_current->m_routines.begin(), g_current->m_routines.end(),
                     [id](const auto& e) { return e->id == id && !e->stopped; });
}

void Scheduler::forget(const Component* owner) {
  if (!g_current) return;
  cancelTimers(owner, nullptr);
  stopRoutinesOf(owner);
}

void Scheduler::tick() {
  tickTimers();
  tickRoutines();
  compact();
}

void Scheduler::tickTimers() {
  const double now = Time::timeAsDouble();
  // Timers added by a callback lie past this count and wait for the next tick.
  const size_t count = m_timers.size();
  for (size_t i = 0; i < count; ++i) {
    Timer& t = *m_timers[i];
    if (t.cancelled || now < t.due) continue;
    std::shared_ptr<std::function<void()>> fn = t.fn;
    if (t.every < 0) {
      // Flagged before the call, so hasTimer() is false inside the callback and the callback can
      // add the same name again.
      t.cancelled = true;
    } else {
      // At most one call per frame; keeps its cadence instead of drifting.
      t.due = t.every > 0 ? std::max(t.due + t.every, now - t.every) : now + 1e-9;
    }
    (*fn)();
  }
}

// Turns a duration into a wake time once the routine has suspended. Scaled waits continue from the
// previous due time if there is one; real-time waits count from now.
void Scheduler::resolveWait(Entry& entry) {
  RoutineWait& w = entry.handle.promise().wait;
  if (w.kind == RoutineWait::Kind::Seconds) {
    const double base = entry.handle.promise().resumeBase >= 0 ? entry.handle.promise().resumeBase
                                                               : Time::timeAsDouble();
    w.target = base + w.seconds;
  } else if (w.kind == RoutineWait::Kind::RealSeconds) {
    w.target = Time::realtimeSinceStartup() + w.seconds;
  }
}

// Steps a routine to its next wait. The old wait's target becomes the base of the next: after
// Wait(0.08) at 1.00 the target is 1.08, and if the frame comes at 1.09 a second Wait(0.08) ends
// at 1.16, not 1.17.
bool Scheduler::resume(Entry& entry) {
  auto& promise = entry.handle.promise();
  const RoutineWait previous = std::move(promise.wait);
  promise.resumeBase = previous.kind == RoutineWait::Kind::Seconds ? previous.target : -1;
  promise.wait = RoutineWait{};
  entry.running = true;
  entry.handle.resume();
  entry.running = false;
  if (promise.finished) {
    entry.stopped = true;
    return false;
  }
  resolveWait(entry);
  return true;
}

void Scheduler::tickRoutines() {
  // Routines started during this loop have already run to their first wait and are looked at next
  // tick.
  const size_t count = m_routines.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *m_routines[i];
    if (e.stopped || e.running) continue;
    const RoutineWait& w = e.handle.promise().wait;
    bool ready = true;
    switch (w.kind) {
      case RoutineWait::Kind::None:
        break;
      case RoutineWait::Kind::Seconds:
        ready = Time::timeAsDouble() >= w.target - 1e-9;
        break;
      case RoutineWait::Kind::RealSeconds:
        ready = Time::realtimeSinceStartup() >= w.target - 1e-9;
        break;
      case RoutineWait::Kind::Frame:
        ready = Time::frameCount() >= w.frame;
        break;
      case RoutineWait::Kind::Until:
        ready = !w.until || w.until();
        break;
    }
    // The condition just called may have stopped this routine, hence the second look at the flag.
    if (ready && !e.stopped) resume(*m_routines[i]);
  }
}

void Scheduler::compact() {
  m_timers.erase(
      std::remove_if(m_timers.begin(), m_timers.end(), [](const auto& t) { return t->cancelled; }),
      m_timers.end());
  // Destroying a coroutine that is not suspended is undefined, so a running entry stays for a
  // later pass.
  auto done = [](const auto& e) { return e->stopped && !e->running; };
  for (auto& e : m_routines)
    if (done(e) && e->handle) {
      e->handle.destroy();
      e->handle = {};
    }
  m_routines.erase(std::remove_if(m_routines.begin(), m_routines.end(), done), m_routines.end());
}

// Starts the child as an entry of its own under the parent's owner, then has the parent poll for
// its end. The child comes later in the list, so when it finishes during a tick the parent resumes
// in the next one.
bool NestedRoutine::await_suspend(Routine::Handle parent) {
  id = Scheduler::startRoutine(parent.promise().owner, std::move(child));
  if (!Scheduler::isRunning(id)) return false;  // finished at once: carry on without a frame
  const RoutineId childId = id;
  parent.promise().wait.kind = RoutineWait::Kind::Until;
  parent.promise().wait.until = [childId] { return !Scheduler::isRunning(childId); };
  return true;
}
