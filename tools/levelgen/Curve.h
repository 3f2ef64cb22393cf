#pragma once
// The written-down level curve: key points of the difficulty, the level that teaches each cell
// group, and the rhythm of rainbow levels, chapters and video levels.
#include <string>
#include <vector>

struct CurvePoint {
  int level = 1;
  float balls = 3, rows = 5, shown = 5, density = 0.5f, lowest = 1, highest = 2;
};

struct CellGroup {
  int level = 1;
  std::string name;
  std::vector<int> kinds;
};

class Curve {
 public:
  /// Reads a curve file; an empty text on success, else what was wrong (line number included).
  std::string load(const std::string& path);

  /// The interpolated point for a normal level.
  CurvePoint at(int level) const;
  bool isRainbow(int level) const;
  bool hasChest(int level) const;
  /// Balls of a rainbow level, rising from the first to the last rainbow level.
  int rainbowBalls(int level) const;
  /// The group this level teaches, or null.
  const CellGroup* taught(int level) const;
  /// The groups a level may mix in: those taught before it (or by it).
  std::vector<const CellGroup*> known(int level) const;

  int levels = 0;
  int rainbowFirst = 0, rainbowEvery = 0, chestFirst = 0, chestEvery = 0;
  int chapter = 20, videoFirst = 0, videoEvery = 0;
  float rainbowBallsFirst = 24, rainbowBallsLast = 48;
  std::vector<CurvePoint> points;
  std::vector<CellGroup> groups;
};
