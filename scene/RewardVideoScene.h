#pragma once
// The desktop's rewarded-video overlay: a canvas over the windows with the "video", its
// progress bar, the seconds left and a close button.
class RewardVideoStandIn;

class RewardVideoScene {
 public:
  static RewardVideoStandIn* Build();
};
