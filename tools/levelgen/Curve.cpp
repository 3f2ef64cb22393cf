/*
 * Reads a level curve from a text file and answers what a given level should hold. load() fills
 * the fields line by line and has to succeed before the queries are used, as at() relies on there
 * being a point. taught() and known() return pointers into `groups`, which hold only while that
 * list is unchanged.
 */
#include "tools/levelgen/Curve.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {
// With first 5 and every 10 this is true for 5, 15, 25. An `every` of 0 switches the rhythm off
// and never reaches the remainder.
bool onRhythm(int level, int first, int every) {
  return every > 0 && level >= first && (level - first) % every == 0;
}
}  // namespace

std::string Curve::load(const std::string& path) {
  std::ifstream in(path);
  if (!in) return "cannot read " + path;
  std::string line;
  // Blank and comment lines are counted too, so an error names the line an editor shows.
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string key;
    if (!(words >> key) || key[0] == '#') continue;
    bool ok = true;
    if (key == "levels") {
      ok = static_cast<bool>(words >> levels);
    } else if (key == "rainbow") {
      ok = static_cast<bool>(words >> rainbowFirst >> rainbowEvery);
    } else if (key == "chest") {
      ok = static_cast<bool>(words >> chestFirst >> chestEvery);
    } else if (key == "chapter") {
      ok = static_cast<bool>(words >> chapter);
    } else if (key == "video") {
      ok = static_cast<bool>(words >> videoFirst >> videoEvery);
    } else if (key == "rainbowballs") {
      ok = static_cast<bool>(words >> rainbowBallsFirst >> rainbowBallsLast);
    } else if (key == "point") {
      CurvePoint p;
      ok = static_cast<bool>(words >> p.level >> p.balls >> p.rows >> p.shown >> p.density >>
                             p.lowest >> p.highest);
      // Levels must rise strictly; at() searches in this order and divides by the gap between
      // neighbours.
      ok = ok && (points.empty() || p.level > points.back().level);
      points.push_back(p);
    } else if (key == "kind") {
      CellGroup g;
      ok = static_cast<bool>(words >> g.level >> g.name);
      for (int kind; words >> kind;) g.kinds.push_back(kind);
      ok = ok && !g.kinds.empty();
      groups.push_back(g);
    } else {
      ok = false;
    }
    if (!ok) return path + ":" + std::to_string(number) + ": cannot read \"" + line + "\"";
  }
  if (levels <= 0 || points.empty() || chapter <= 0)
    return path + ": levels, points and chapter are needed";
  return "";
}

CurvePoint Curve::at(int level) const {
  if (level <= points.front().level) return points.front();
  for (size_t i = 1; i < points.size(); ++i) {
    const CurvePoint& a = points[i - 1];
    const CurvePoint& b = points[i];
    if (level > b.level) continue;
    // Halfway between points at levels 10 and 20, level 15 has t = 0.5, so 20 and 40 balls mix to
    // 30.
    const float t = float(level - a.level) / float(b.level - a.level);
    auto mix = [t](float x, float y) { return x + (y - x) * t; };
    CurvePoint p;
    p.level = level;
    p.balls = mix(a.balls, b.balls);
    p.rows = mix(a.rows, b.rows);
    p.shown = mix(a.shown, b.shown);
    p.density = mix(a.density, b.density);
    p.lowest = mix(a.lowest, b.lowest);
    p.highest = mix(a.highest, b.highest);
    return p;
  }
  return points.back();
}

bool Curve::isRainbow(int level) const {
  return onRhythm(level, rainbowFirst, rainbowEvery);
}

bool Curve::hasChest(int level) const {
  // Both rhythms must meet: rainbows at 10, 20, 30, 40 and chests at 10, 25, 40 leave 10 and 40.
  return isRainbow(level) && onRhythm(level, chestFirst, chestEvery);
}

int Curve::rainbowBalls(int level) const {
  // At least 1, so the division below holds even when the rainbows start at the last level.
  const float span = float(std::max(1, levels - rainbowFirst));
  const float t = std::clamp(float(level - rainbowFirst) / span, 0.0f, 1.0f);
  // Adding 0.5 before the cut rounds to the nearest whole ball.
  return int(rainbowBallsFirst + (rainbowBallsLast - rainbowBallsFirst) * t + 0.5f);
}

const CellGroup* Curve::taught(int level) const {
  for (const CellGroup& g : groups)
    if (g.level == level) return &g;
  return nullptr;
}

std::vector<const CellGroup*> Curve::known(int level) const {
  std::vector<const CellGroup*> out;
  // Includes the group taught at this very level, in file order.
  for (const CellGroup& g : groups)
    if (g.level <= level) out.push_back(&g);
  return out;
}
