/*
 * Builds the repeatable inputs of the benchmark: the list of cases, the level map text of a case's
 * board, and random ball starts drawn from a seed. The same seed gives the same launches, because
 * each number comes from the generator's own state.
 */
#include "bench/ballcore/Workload.h"

#include <cmath>

std::uint64_t SplitMix64::next() {
  std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

float SplitMix64::uniform(float lo, float hi) {
  // The shift leaves the top 53 bits, which a double holds exactly, so `unit` is at least 0 and
  // below 1.
  const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
  return lo + static_cast<float>(unit) * (hi - lo);
}

std::string BallCase::label() const {
  return std::string(volley ? "volley" : "saturated") + (dense ? " dense" : " sparse") +
         " N=" + std::to_string(balls) + " speed=" + std::to_string(speed);
}

std::vector<BallCase> allCases() {
  std::vector<BallCase> cases;
  for (bool volley : {true, false})
    for (bool dense : {true, false})
      for (int balls : {100, 1000})
        for (int speed : {1, 4}) cases.push_back({volley, dense, balls, speed});
  return cases;
}

std::string boardMapXml(const BallCase& c, int value) {
  std::string map;
  for (int row = 0; row < 12; ++row) {
    // A sparse board keeps even rows and odd columns: 6 x 6 = 36 bricks against 12 x 11 = 132.
    if (!c.dense && row % 2 == 1) continue;
    map += (map.empty() ? "" : "|") + std::to_string(row) + "-";
    bool first = true;
    for (int column = 1; column <= 11; ++column) {
      if (!c.dense && column % 2 == 0) continue;
      map += (first ? "" : "#") + std::to_string(row) + "," + std::to_string(column) +
             ",1,4cd964," + std::to_string(value);
      first = false;
    }
  }
  return "<root><map id=\"900\" startrow=\"0\" defineolumn=\"6\" buttlenum=\"" +
         std::to_string(c.balls) + "\" map=\"" + map + "\"/></root>";
}

std::vector<Launch> saturatedLaunches(int balls, std::uint64_t seed) {
  SplitMix64 random(seed);
  std::vector<Launch> launches(static_cast<size_t>(balls));
  // Each ball draws x first and the angle second; swapping or adding draws changes every start for
  // a given seed.
  for (Launch& l : launches) {
    // The launch line, and any aim up the board the game allows (5 to 175 degrees).
    l.position = Vector2(random.uniform(-16, 16), -21);
    const float angle = random.uniform(5, 175) * 3.14159265f / 180;
    l.direction = Vector2(std::cos(angle), std::sin(angle));
  }
  return launches;
}
