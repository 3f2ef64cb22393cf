#pragma once
// What turn resolution hands the player object when a level ends: score, seconds, volleys
// fired, stars and the rewards of a rainbow level (the second one is the one shown). Left
// default-constructed when the level ended without a result (all zero, no rewards).
#include <vector>

struct GameEndData {
  int score = 0;
  int seconds = 0;
  int nFireNum = 0;
  int nStar = 0;
  std::vector<int> szReward;
};
