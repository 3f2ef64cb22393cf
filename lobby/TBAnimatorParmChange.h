#pragma once
// Sets animator parameters as the animator enters and leaves one of its states.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class Animator;

class TBAnimatorParmChange : public Behaviour<TBAnimatorParmChange> {
 public:
  template <class T>
  struct Entry {
    std::string name;
    T value;
  };
  /// The state watched.
  std::string state;
  std::vector<Entry<bool>> BoolEnter, BoolExit;
  std::vector<Entry<float>> FloatEnter, FloatExit;
  std::vector<Entry<int>> IntEnter, IntExit;

  void LateUpdate() override;
  void OnStateEnter(Animator& animator) const;
  void OnStateExit(Animator& animator) const;

 private:
  bool m_inState = false;
};
