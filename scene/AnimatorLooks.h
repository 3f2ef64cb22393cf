#pragma once
// What the animator parameters of the board's objects look like. The game only sets the
// parameters; these looks are registered on the templates by the scene builder.
#include "engine/render/Animator.h"

class AnimatorLooks {
 public:
  /// The danger warning: blinks while it is shown.
  static Animator::LookFunction Warning();
  /// Switch blocks: "Close"/"Closed" sink the block and dim it, "Open"/"Opened" raise it again
  /// over a quarter second; "Return" 1 (back in the pool) resets it.
  static Animator::LookFunction SwitchBlock();
  /// A beam: shown for a short flash each time `parameter` is set, hidden otherwise.
  static Animator::LookFunction Beam(const char* parameter);
  /// The reward chest: a swell and glow when "Open" is set.
  static Animator::LookFunction Chest();
  /// The rainbow core: a flash on every "Hit".
  static Animator::LookFunction Core();
};
