#pragma once
// The level bot's winning aims for a level, found so that they replay in a window of the given
// width and frame rate.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

/// The seed the level bot plays with: seed the game's randomness with it to replay its aims.
inline constexpr std::uint32_t kLevelBotSeed = 1;

/// The aims (degrees) with which the bot won `level`; empty when it did not win it.
inline std::vector<float> levelBotAims(int level, int windowWidth, int framesPerSecond) {
  const std::string command = std::string(BV_LEVELBOT_BINARY) + " --assets " + BV_SOURCE_ASSETS +
                              " --levels " + std::to_string(level) + " --window-width " +
                              std::to_string(windowWidth) + " --window-fps " +
                              std::to_string(framesPerSecond) + " --angles --jobs 1 2>/dev/null";
  std::vector<float> aims;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return aims;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe.get())) {
    std::istringstream in(line);
    int played = 0, volleys = 0, score = 0, two = 0, three = 0;
    std::string result, angles;
    if (!(in >> played >> result >> volleys >> score >> two >> three >> angles)) continue;
    if (played != level || result != "won") continue;
    std::istringstream list(angles);
    for (std::string a; std::getline(list, a, ',');) aims.push_back(std::stof(a));
  }
  return aims;
}
