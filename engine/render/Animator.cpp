/*
 * Keeps named floats, each stamped with the animator's clock when written, and hands them to a
 * look function. Integers, bools and triggers all go through set() and find(), so a name holds one
 * value whichever setter wrote it. The look is not stored: evaluate() computes it afresh on each
 * call.
 */
#include "engine/render/Animator.h"

#include <cmath>

const Animator::Parameter* Animator::find(const std::string& name) const {
  for (const Parameter& p : m_parameters)
    if (p.name == name) return &p;
  return nullptr;
}

void Animator::set(const std::string& name, float value) {
  for (Parameter& p : m_parameters)
    if (p.name == name) {
      p.value = value;
      // Stamped even when the value is unchanged, so setting a trigger again restarts
      // timeSinceSet().
      p.setAt = m_clock;
      return;
    }
  m_parameters.push_back({name, value, m_clock});
}

void Animator::SetInteger(const std::string& name, int value) {
  set(name, static_cast<float>(value));
}

int Animator::GetInteger(const std::string& name) const {
  const Parameter* p = find(name);
  // Rounds rather than truncates: a float of 2.6 reads as 3.
  return p ? static_cast<int>(std::lround(p->value)) : 0;
}

void Animator::SetBool(const std::string& name, bool value) {
  set(name, value ? 1.0f : 0.0f);
}

bool Animator::GetBool(const std::string& name) const {
  const Parameter* p = find(name);
  return p && p->value != 0;
}

void Animator::SetFloat(const std::string& name, float value) {
  set(name, value);
}

float Animator::GetFloat(const std::string& name) const {
  const Parameter* p = find(name);
  return p ? p->value : 0.0f;
}

void Animator::SetTrigger(const std::string& name) {
  set(name, 1);
}
void Animator::ResetTrigger(const std::string& name) {
  set(name, 0);
}

void Animator::Play(const std::string& state) {
  m_state = state;
  m_stateSince = m_clock;
}

float Animator::timeSinceSet(const std::string& name) const {
  const Parameter* p = find(name);
  // Never set counts as very long ago, so a test such as "less than 0.2 s ago" fails.
  return p ? m_clock - p->setAt : 1e9f;
}

AnimatorLook Animator::evaluate() const {
  AnimatorLook look;
  if (m_look) m_look(*this, look);
  return look;
}
