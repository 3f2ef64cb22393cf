/*
 * Drives a component's life from its own enabled flag and its object's activity in the hierarchy.
 * `refreshActivation` compares the two with what the component was last told, calls Awake,
 * OnEnable or OnDisable for the difference, and tells the scene. Timers and routines are handed to
 * the scheduler with the component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/sched/Scheduler.h"

Component::~Component() {
  Scheduler::forget(this);
}

Transform& Component::transform() const {
  return m_gameObject->transform();
}

void Component::setEnabled(bool value) {
  if (m_enabled == value) return;
  m_enabled = value;
  refreshActivation();
}

bool Component::isActiveAndEnabled() const {
  return m_enabled && m_gameObject && m_gameObject->activeInHierarchy();
}

void Component::sleepHooks(unsigned hooks) {
  // Masked with the class's own hooks, so putting a hook it lacks to sleep changes nothing.
  setSleeping(m_sleepingHooks | (hooks & this->hooks()));
}

void Component::wakeHooks(unsigned hooks) {
  setSleeping(m_sleepingHooks & ~hooks);
}

void Component::setSleeping(unsigned hooks) {
  // Keeps just the bits that flip: going from 2 to 6 gives 4, so the scene hears of kLateUpdate
  // alone.
  const unsigned changed = hooks ^ m_sleepingHooks;
  if (!changed) return;
  m_sleepingHooks = static_cast<unsigned char>(hooks);
  if (m_gameObject) m_gameObject->scene()->hooksChanged(changed);
}

void Component::refreshActivation() {
  if (m_destroyed || !m_gameObject) return;
  const bool objectActive = m_gameObject->activeInHierarchy();
  if (objectActive && !m_awoken) {
    // Set before the call, because Awake may change the activation and come back in here; it must
    // not run twice.
    m_awoken = true;
    Awake();
    if (m_destroyed) return;
  }
  // Activity is read again, since Awake may have switched the object or the component off.
  const bool on = m_enabled && m_gameObject->activeInHierarchy();
  if (on && !m_onEnabled) {
    // Set before OnEnable for the same reason: a setEnabled(false) inside it then finds the
    // component on and calls OnDisable.
    m_onEnabled = true;
    m_sleepingHooks = 0;
    m_gameObject->scene()->livenessChanged(*this);
    OnEnable();
    // A component that has already started is not queued again when it is turned back on.
    if (!m_started && !m_destroyed) m_gameObject->scene()->queueStart(this);
  } else if (!on && m_onEnabled) {
    m_onEnabled = false;
    m_gameObject->scene()->livenessChanged(*this);
    OnDisable();
  }
  // Tests the object only: disabling just the component leaves its routines running.
  if (!m_gameObject->activeInHierarchy()) Scheduler::stopRoutinesOf(this);
}

bool Component::activationPending() const {
  if (m_destroyed || !m_gameObject) return false;
  const bool objectActive = m_gameObject->activeInHierarchy();
  // Mirrors the conditions in refreshActivation; the two must change together.
  return (objectActive && !m_awoken) || ((m_enabled && objectActive) != m_onEnabled);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> fn) {
  Scheduler::addTimer(this, name, delay, -1, std::move(fn));
}

void Component::InvokeRepeating(const std::string& name, float delay, float every,
                                std::function<void()> fn) {
  Scheduler::addTimer(this, name, delay, every, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) {
  Scheduler::cancelTimers(this, &name);
}
void Component::CancelInvoke() {
  Scheduler::cancelTimers(this, nullptr);
}
bool Component::IsInvoking(const std::string& name) const {
  return Scheduler::hasTimer(this, name);
}

RoutineId Component::StartCoroutine(Routine routine) {
  // Returns 0 without starting anything while the object is inactive; the enabled flag does not
  // matter here.
  if (!m_gameObject || !m_gameObject->activeInHierarchy()) return 0;
  return Scheduler::startRoutine(this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
  Scheduler::stopRoutine(id);
}
void Component::StopAllCoroutines() {
  Scheduler::stopRoutinesOf(this);
}
