#pragma once
// Named parameters and a current state; the visible meaning comes from a look function.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/RenderRegistry.h"

/// How an animator changes the look of its object and everything below it, on top of their own
/// transforms and materials. Applied by the renderer; the logic never sees it.
struct AnimatorLook {
  /// Multiplies the local scale about the object's position.
  Vector3 scale{1, 1, 1};
  /// Added to the world position.
  Vector3 offset{0, 0, 0};
  /// Multiplies every colour below (alpha included).
  Color tint{1, 1, 1, 1};
  /// Added glow, as a fraction of the tinted colour.
  float glow = 0;
  bool visible = true;
};

/// There is no state graph: parameters are plain values, and the look function registered by
/// the scene builder turns them (and the time since they were set) into a look. Copies made by
/// Instantiate share the look function and keep the parameter values.
class Animator : public Registered<Animator, Behaviour<Animator>> {
 public:
  using LookFunction = std::function<void(const Animator&, AnimatorLook&)>;

  /// Multiplies the animator's clock.
  float speed = 1;

  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  /// A trigger is a bool that stays set until ResetTrigger.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetTrigger(const std::string& name) const { return GetBool(name); }

  /// Enters `state` and restarts the state clock.
  void Play(const std::string& state);
  const std::string& currentState() const { return m_state; }
  /// Seconds (animator clock) since the current state was entered.
  float stateTime() const { return m_clock - m_stateSince; }
  /// Seconds (animator clock) since `name` was last set; a large number if never.
  float timeSinceSet(const std::string& name) const;
  /// The animator clock: scaled seconds times `speed` since the animator was created.
  float clock() const { return m_clock; }

  void setLook(LookFunction look) { m_look = std::move(look); }
  bool hasLook() const { return static_cast<bool>(m_look); }
  /// The look now (the neutral look when none is registered).
  AnimatorLook evaluate() const;

  /// Advances the clock by `seconds` of scaled time (the render module calls it).
  void advance(float seconds) { m_clock += seconds * speed; }

 private:
  struct Parameter {
    std::string name;
    float value;
    float setAt;
  };
  const Parameter* find(const std::string& name) const;
  void set(const std::string& name, float value);

  std::vector<Parameter> m_parameters;
  std::string m_state;
  float m_clock = 0;
  float m_stateSince = 0;
  LookFunction m_look;
};
