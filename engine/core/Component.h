#pragma once
// Behaviour attached to a GameObject: lifecycle callbacks, named timers and routines.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/sched/Routine.h"

class GameObject;
class Transform;
class Collider;
class Scene;

/// Maps objects of a template to their copies while Instantiate runs.
class CloneMap {
 public:
  void add(const Object* original, Object* copy) { m_map[original] = copy; }
  /// Points `ref` at the copy of what it pointed at, when that was inside the copied tree.
  template <class T>
  void remap(Ref<T>& ref) const {
    if (T* target = ref.get()) {
      auto it = m_map.find(target);
      if (it != m_map.end()) ref = Ref<T>(static_cast<T*>(it->second));
    }
  }
  template <class T>
  void remap(T*& ptr) const {
    if (!ptr) return;
    auto it = m_map.find(ptr);
    if (it != m_map.end()) ptr = static_cast<T*>(it->second);
  }

 private:
  std::unordered_map<const Object*, Object*> m_map;
};

/// Base of every component. Subclass through Behaviour<Derived> so that Instantiate can copy it.
/// Callbacks run on the main thread in the order components were registered.
class Component : public Object {
 public:
  Component() = default;
  /// A copy keeps the settings (`enabled` and the subclass's fields) but none of the run state.
  Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}
  Component& operator=(const Component&) = delete;
  ~Component() override;

  GameObject* gameObject() const { return m_gameObject; }
  Transform& transform() const;

  bool enabled() const { return m_enabled; }
  void setEnabled(bool value);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  /// Copy of this component for Instantiate (Behaviour<Derived> implements it).
  virtual std::unique_ptr<Component> clone() const = 0;
  /// The hooks the class overrides (Behaviour<Derived> works them out): the frame passes visit
  /// only the components that have their hook, and trigger contacts tell only those with
  /// kTriggerEnter (which is not a pass: it never sleeps).
  enum Hook : unsigned { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kTriggerEnter = 8 };
  virtual unsigned hooks() const { return kFixedUpdate | kUpdate | kLateUpdate | kTriggerEnter; }
  /// Leaves the passes of `hooks` while there is nothing to do in them, so that waiting costs a
  /// frame nothing; whatever gives the component work again must wake it. Run state: turning on
  /// again wakes every hook, and a copy starts awake.
  void sleepHooks(unsigned hooks);
  /// Back into the passes of `hooks`: a pass under way that has not reached this component yet
  /// visits it in this frame.
  void wakeHooks(unsigned hooks);
  bool hooksAsleep(unsigned hooks) const { return (m_sleepingHooks & hooks) == hooks; }
  /// After a whole tree was copied: point references into the template at their copies.
  virtual void remapReferences(const CloneMap&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnApplicationFocus(bool) {}
  virtual void OnApplicationPause(bool) {}
  /// Once, when the frame loop ends for a quit (window closed, SIGTERM or SIGINT, or
  /// Application::Quit), before the scene is torn down.
  virtual void OnApplicationQuit() {}

  // Named timers, on scaled engine time. They keep running while the object is inactive and
  // end with the component.
  void Invoke(const std::string& name, float delay, std::function<void()> fn);
  void InvokeRepeating(const std::string& name, float delay, float every, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  void CancelInvoke();
  bool IsInvoking(const std::string& name) const;

  // Routines: run synchronously to their first wait, then once per frame until done. They stop
  // when the object becomes inactive or the component is destroyed.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

 private:
  friend class GameObject;
  friend class Scene;
  template <class>
  friend class RenderRegistry;
  void refreshActivation();
  /// refreshActivation would call Awake, OnEnable or OnDisable.
  bool activationPending() const;
  void setSleeping(unsigned hooks);

  GameObject* m_gameObject = nullptr;
  bool m_enabled = true;
  bool m_awoken = false;
  bool m_started = false;
  bool m_onEnabled = false;
  bool m_destroyed = false;
  bool m_startQueued = false;
  unsigned char m_sleepingHooks = 0;
  // Where the scene lists this component, so that leaving costs the same in any world: its place
  // in the scene's list, in each frame hook's list, and in the start queue while queued.
  static constexpr unsigned kNoSlot = ~0u;
  unsigned m_sceneSlot = kNoSlot;
  unsigned m_hookSlots[3] = {kNoSlot, kNoSlot, kNoSlot};
  unsigned m_startSlot = kNoSlot;
  // Its place in the RenderRegistry of its kind while enlisted there.
  unsigned m_kindSlot = kNoSlot;
};

/// Implements clone() by copy construction, and hooks() from the hooks Derived overrides (a
/// hook that is only inherited from Component names Component as its class).
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  unsigned hooks() const override {
    using Hook = void (Component::*)();
    using TriggerHook = void (Component::*)(Collider&);
    return (std::is_same_v<decltype(&Derived::FixedUpdate), Hook> ? 0u : Component::kFixedUpdate) |
           (std::is_same_v<decltype(&Derived::Update), Hook> ? 0u : Component::kUpdate) |
           (std::is_same_v<decltype(&Derived::LateUpdate), Hook> ? 0u : Component::kLateUpdate) |
           (std::is_same_v<decltype(&Derived::OnTriggerEnter), TriggerHook>
                ? 0u
                : Component::kTriggerEnter);
  }
};
