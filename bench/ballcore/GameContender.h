#pragma once
// The game itself as a contender: the real scene booted headless, one fixed step per frame, a
// level of the case's board, and the balls fired and stepped by the game's own code.
#include <memory>

#include "bench/ballcore/Workload.h"
#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "harness/PlaySession.h"
#include "harness/TempDir.h"

class ButtleItemCon;

class GameContender {
 public:
  /// Boots a fresh game and starts the case's board with every brick at `cellValue`.
  GameContender(const BallCase& c, int cellValue);
  ~GameContender();

  /// The board as the physics sees it: walls and bricks, in the board plane.
  std::vector<BoardBox> board() const;

  /// Plays one volley at `aimAngle` (aim degrees), or starts every ball of `saturated` at once,
  /// and steps until nothing flies. `schedule` receives the balls that started at each step.
  RunResult run(float aimAngle, const std::vector<Launch>& saturated, LaunchSchedule& schedule);

  /// Steps until the volley and the turn after it are over; false when that took too long.
  bool settle();
  /// Median time of one frame over `frames` frames, in microseconds.
  double frameMicros(int frames);
  /// Fires and returns `count` balls through the pools, leaving them idle there.
  void parkIdleBalls(int count);

  /// Allocations of the last run in the frames where every ball was out and some flew.
  long long steadyAllocations = 0;
  long long steadyFrames = 0;

 private:
  void pinSpeed();
  int flyingBalls(LaunchSchedule& schedule);

  BallCase m_case;
  int m_cellValue;
  // A folder of its own: runs at the same time (a smoke test beside a timed run) never share one.
  TempDir m_data;
  HeadlessPlatform* m_platform = nullptr;
  std::unique_ptr<Engine> m_engine;
  std::unique_ptr<PlaySession> m_play;
  Debug::Sink m_previousSink;
  int m_escaped = 0;
  struct FlyingBall {
    const ButtleItemCon* ball;
    Vector3 position;
    bool operator<(const FlyingBall& other) const { return ball < other.ball; }
  };
  double flownDistance() const;

  std::vector<FlyingBall> m_flying, m_wasFlying;
};
