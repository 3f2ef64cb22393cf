#pragma once
// A won level's best result.

class LevelData {
 public:
  int score = 0;
  int usetime = 0;  // whole seconds the level took when `score` was set

  bool operator==(const LevelData&) const = default;
};
