#pragma once
// Makes one level from the curve: a normal board of 11 columns or a rainbow board of 23, with
// the cells, start row, launch column and balls of a level file, and the aim window of a level
// that teaches something. The same seed, level and attempt always give the same level.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/levelgen/Curve.h"

struct LevelCell {
  int row = 0, column = 0, kind = 1;
  std::string color;
  int value = 0;
};

struct PathPoint {
  float x = 0, y = 0, z = 0;
};

struct Level {
  int id = 0;
  bool rainbow = false;
  int startrow = 0, column = 6, balls = 1;
  std::vector<LevelCell> cells;
  std::vector<PathPoint> path;
  std::string boxreward;
  std::optional<std::pair<float, float>> aim;
};

class LevelMaker {
 public:
  LevelMaker(const Curve& curve, std::uint64_t seed) : m_curve(curve), m_seed(seed) {}

  /// Level `id`; a higher `attempt` gives another draw with lower numbers and fewer rows.
  Level make(int id, int attempt) const;
  /// The ball showcase board: every place of eight rows filled with breakable bricks.
  static Level showcase(int id);

 private:
  Level normal(int id, int attempt) const;
  Level rainbow(int id, int attempt) const;

  const Curve& m_curve;
  std::uint64_t m_seed;
};
