#pragma once
// The remote parameters the game reads, with the built-in values in force until the remote
// file arrives (and when it never does).
#include "engine/core/GameObject.h"

class AnddroidParm : public Behaviour<AnddroidParm> {
 public:
  static inline AnddroidParm* inst = nullptr;

  /// Below this frontier level the in-level video rewards are granted without a video.
  int adsRewardLevelDefault = 3;
  /// Diamonds per free-diamonds video; also the undo's price.
  int lvupRewardNumDefault = 20;
  /// Free-diamonds videos per day.
  int myFreeVideoRewardNum = 10;

  void Awake() override { inst = this; }
  void OnDestroy() override {
    if (inst == this) inst = nullptr;
  }
};
