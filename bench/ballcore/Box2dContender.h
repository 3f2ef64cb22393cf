#pragma once
// Box2D 2.4 as a contender: the same board as static boxes, bullet circles of radius 0.5 with
// restitution 1 and no friction, no gravity, ball-ball contacts filtered out, Step(0.02, 8, 3)
// split into sub-steps where a ball would move more than Box2D's per-step translation limit,
// and a contact listener that lowers the struck cell's number.
#include <vector>

#include "bench/ballcore/Workload.h"

class Box2dContender {
 public:
  Box2dContender(std::vector<BoardBox> board, int cellValue, int speed);
  /// Builds the world afresh, starts the balls as `schedule` says and steps until none flies.
  RunResult run(const LaunchSchedule& schedule) const;

 private:
  std::vector<BoardBox> m_board;
  int m_cellValue;
  int m_speed;
};
