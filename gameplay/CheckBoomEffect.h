#pragma once
// The rainbow core's blast sphere: every brick or path entry it starts to touch is counted and
// swept off the board; other kinds stay.
#include "engine/core/GameObject.h"

class Collider;

class CheckBoomEffect : public Behaviour<CheckBoomEffect> {
 public:
  void OnTriggerEnter(Collider& other) override;

  /// The kinds the blast sweeps away: bricks 1 to 5 and the path entry 23.
  static bool IsSwept(int kind);
};
