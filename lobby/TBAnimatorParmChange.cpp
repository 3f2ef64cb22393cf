/*
 * Polls the animator in LateUpdate and sets lists of parameters when the watched state begins or
 * ends. m_inState keeps the answer of the last poll, so a list is applied once per change and not
 * every frame.
 */
#include "lobby/TBAnimatorParmChange.h"

#include "engine/render/Animator.h"

namespace {
template <class T, class Set>
void apply(const std::vector<TBAnimatorParmChange::Entry<T>>& entries, Set set) {
  for (const auto& entry : entries) set(entry.name, entry.value);
}
}  // namespace

// The engine's animators have no state graph: watch the current state instead.
void TBAnimatorParmChange::LateUpdate() {
  Animator* animator = gameObject()->GetComponent<Animator>();
  if (!animator) return;
  const bool inState = animator->currentState() == state;
  // m_inState starts false, so an animator already in the state at the first poll counts as
  // entering it. A state entered and left between two polls goes unnoticed.
  if (inState == m_inState) return;
  m_inState = inState;
  if (inState)
    OnStateEnter(*animator);
  else
    OnStateExit(*animator);
}

void TBAnimatorParmChange::OnStateEnter(Animator& animator) const {
  apply(BoolEnter, [&](const std::string& n, bool v) { animator.SetBool(n, v); });
  apply(FloatEnter, [&](const std::string& n, float v) { animator.SetFloat(n, v); });
  apply(IntEnter, [&](const std::string& n, int v) { animator.SetInteger(n, v); });
}

void TBAnimatorParmChange::OnStateExit(Animator& animator) const {
  apply(BoolExit, [&](const std::string& n, bool v) { animator.SetBool(n, v); });
  apply(FloatExit, [&](const std::string& n, float v) { animator.SetFloat(n, v); });
  apply(IntExit, [&](const std::string& n, int v) { animator.SetInteger(n, v); });
}
