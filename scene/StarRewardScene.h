#pragma once
// The daily star reward window as an editor would have made it: the title and close button, the
// star bar with its three tier markers (each with its need and a star), the three rewards, today's
// star count, the countdown and the take buttons, listed at the positions the window reads.
class GameObject;
class UIStarRewardCon;

class StarRewardScene {
 public:
  static UIStarRewardCon* Build(GameObject* windowRoot);
};
