// levelgen: writes every shipped level file and the three level tables from a seed and the
// curve file, the same bytes on every run. Star thresholds and redraws come from the level
// bot's results file when there is one.
//   levelgen --curve tools/levelgen/curve.txt --results tools/levelgen/results.csv --out assets
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include "tools/levelgen/Curve.h"
#include "tools/levelgen/LevelMaker.h"

namespace fs = std::filesystem;

namespace {

// What the bot did on one level. The attempt picks which draw of the board is made again, so the
// score belongs to that same board.
struct BotResult {
  int attempt = 0;
  bool won = false;
  // The score the star thresholds are set from (the bot's score when the level was drawn).
  int stars = 0;
};

// level,attempt,result,volleys,score[,stars] lines under a header; a missing file is no results.
std::map<int, BotResult> readResults(const std::string& path) {
  std::map<int, BotResult> out;
  std::ifstream in(path);
  std::string line;
  // Drops the header. Lines with fewer than five fields are skipped, and a later line for the same
  // level replaces the earlier one. The level, attempt and star fields must start with a number,
  // since std::stoi throws otherwise.
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string level, attempt, result, volleys, score, stars;
    if (!std::getline(fields, level, ',') || !std::getline(fields, attempt, ',') ||
        !std::getline(fields, result, ',') || !std::getline(fields, volleys, ',') ||
        !std::getline(fields, score, ','))
      continue;
    // Without a sixth field the thresholds follow the score column.
    if (!std::getline(fields, stars, ',')) stars = score;
    out[std::stoi(level)] = BotResult{std::stoi(attempt), result == "won", std::stoi(stars)};
  }
  return out;
}

// Two decimals without trailing zeros: 12.50 becomes "12.5" and 3.00 becomes "3". The stripping
// stops at the point, so 100.00 keeps its zeros as "100". A tiny negative number would print as
// "-0" and is written "0".
std::string number(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", double(v));
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// Each cell is "row,column,kind,color,value"; "#" joins the cells of a row, and "|" joins the
// rows, each led by its number and "-". Two cells in row 0 read "0-0,1,1,ff4d4d,3#0,4,1,ff4d4d,3".
// The map puts the rows in order, while the order inside a row is that of level.cells.
std::string mapText(const Level& level) {
  std::map<int, std::string> rows;
  for (const LevelCell& c : level.cells) {
    std::string& row = rows[c.row];
    if (!row.empty()) row += "#";
    row += std::to_string(c.row) + "," + std::to_string(c.column) + "," + std::to_string(c.kind) +
           "," + c.color + "," + std::to_string(c.value);
  }
  std::string text;
  for (const auto& [key, cells] : rows)
    text += (text.empty() ? "" : "|") + std::to_string(key) + "-" + cells;
  return text;
}

bool writeFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  // Binary mode keeps the line ends the same on every platform.
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (out) return true;
  std::cerr << "levelgen: cannot write " << path << "\n";
  return false;
}

// The path and reward attributes appear only when the level has them. Every path point ends in
// "|", the last one too. Nothing is escaped, so the strings put in must hold no quotes or markup.
std::string levelFile(const Level& level) {
  std::string attributes = "id=\"" + std::to_string(level.id) + "\" startrow=\"" +
                           std::to_string(level.startrow) + "\" defineolumn=\"" +
                           std::to_string(level.column) + "\" buttlenum=\"" +
                           std::to_string(level.balls) + "\"";
  if (!level.path.empty()) {
    std::string path;
    for (const PathPoint& p : level.path)
      path += "(" + number(p.x) + "," + number(p.y) + "," + number(p.z) + ")|";
    attributes += " buttlepath=\"" + path + "\"";
  }
  if (!level.boxreward.empty()) attributes += " boxreward=\"" + level.boxreward + "\"";
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n  <map " + attributes +
         "\n       map=\"" + mapText(level) + "\"/>\n</root>\n";
}

// Pads to four digits: 7 gives "0007.xml". Sixteen characters hold even the longest int with the
// extension and the closing zero.
std::string fileName(int id) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d.xml", id);
  return text;
}

// 740.4 becomes 750, while an exact multiple of ten stays as it is.
int roundUp10(double v) {
  return int(std::ceil(v / 10.0)) * 10;
}

// The score a level is judged by: the bot's when it won, else a guess from its bricks.
int judgedScore(const Level& level, const BotResult* result) {
  // A lost level falls through to the guess even if it has a score.
  if (result && result->won && result->stars > 0) return result->stars;
  int bricks = 0;
  // Counts the same kinds as isBrick in LevelMaker.cpp up to 21, leaving out the chest (22) and
  // path entry (23) of a rainbow board.
  for (const LevelCell& c : level.cells)
    if (c.kind <= 5 || c.kind == 10 || c.kind == 11 || (c.kind >= 13 && c.kind <= 16) ||
        (c.kind >= 18 && c.kind <= 21))
      ++bricks;
  // The rainbow guess is the sum 10 + 20 + ... with one term per brick, so 100 bricks give 50500;
  // on a normal board 40 bricks give 1200.
  return level.rainbow ? 5 * bricks * (bricks + 1) : 30 * bricks;
}

std::string baseRow(const Level& level, int score) {
  // Two stars at 60 % of the bot's score, three only above it (115 %). A rainbow level's blast
  // takes every brick in one go, so its best is the bot's: three stars at that score.
  const int two = std::max(10, roundUp10((level.rainbow ? 0.75 : 0.6) * score));
  const int three = std::max(two + 10, roundUp10((level.rainbow ? 1.0 : 1.15) * score));
  const std::string aim =
      level.aim ? number(level.aim->first) + "," + number(level.aim->second) : "0";
  return "  <level id=\"" + std::to_string(level.id) + "\" rainbowmap=\"" +
         (level.rainbow ? "1" : "0") + "\" DoubStars=\"" + std::to_string(two) + "\" TriStars=\"" +
         std::to_string(three) +
         "\" Recommend=\"0\" RecommendCD=\"0\" Conjuncture=\"0\" ConjunctureTimes=\"0\" "
         "AimAngle=\"" +
         aim + "\"/>\n";
}

// Four nodes to a row, the path snaking right, down, left, down; a big node ends each chapter.
std::string mapNodes(const Curve& curve, const std::map<int, Level>& levels) {
  // Keyed by cell, because levels are visited in play order but the nodes are written in map
  // order.
  std::map<int, std::string> byCell;
  const int count = curve.levels;
  for (int id = 1; id <= count; ++id) {
    const int row = (id - 1) / 4, step = (id - 1) % 4;
    const bool rightwards = row % 2 == 0;
    // Odd rows run backwards: levels 1 to 4 take cells 1 to 4, level 5 takes cell 8 and level 8
    // takes cell 5, so the step down from level 4 lands right beneath it.
    const int cell = row * 4 + (rightwards ? step : 3 - step) + 1;
    std::string right = "0", left = "0", down = "0";
    // The last level links nowhere, and its post is "0" as well.
    if (id < count) {
      if (step == 3)
        down = "xxx";
      else if (rightwards)
        right = "yxy";
      else
        left = "zxz";
    }
    // The chapter length must not be zero. A chapter's end is never a video node, even when the
    // video rhythm falls on it.
    const bool big = id % curve.chapter == 0;
    const bool video = curve.videoEvery > 0 && id >= curve.videoFirst &&
                       (id - curve.videoFirst) % curve.videoEvery == 0 && !big;
    const Level& level = levels.at(id);
    // The preview looks straight down on the middle of the board it shows.
    const std::string camera = level.rainbow ? "0,95,11" : "0,70,1";
    byCell[cell] = "  <node id=\"" + std::to_string(cell) + "\" mapid=\"" + std::to_string(id) +
                   "\" isMax=\"" + (big ? "1" : "0") + "\" isActive=\"0\" lucktype=\"" +
                   (video ? "1" : "0") + "\" icon=\"" +
                   (big ? "mapicon" + std::to_string(id / curve.chapter) : "0") + "\" camera=\"" +
                   camera + "\" post=\"" + (id < count ? std::to_string(id + 1) : "0") +
                   "\" left=\"" + left + "\" right=\"" + right + "\" up=\"0\" down=\"" + down +
                   "\" other=\"0\" mapname=\"level " + std::to_string(id) + "\" else=\"0\"/>\n";
  }
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
  for (const auto& [cell, node] : byCell) text += node;
  return text + "</root>\n";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"levelgen: writes the shipped levels and level tables from a seed and a curve"};
  std::string curvePath = "tools/levelgen/curve.txt", resultsPath = "tools/levelgen/results.csv",
              out = "assets";
  std::uint64_t seed = 20261224;
  app.add_option("--curve", curvePath, "the curve file");
  app.add_option("--results", resultsPath, "the level bot's results (optional)");
  app.add_option("--out", out, "the assets folder to write into");
  app.add_option("--seed", seed, "the seed of every level's draw");
  // Returns from main here on --help or a bad option, before anything is written.
  CLI11_PARSE(app, argc, argv);

  Curve curve;
  if (const std::string problem = curve.load(curvePath); !problem.empty()) {
    std::cerr << "levelgen: " << problem << "\n";
    return 1;
  }
  // With no results file the map is empty: every level then uses attempt 0 and the guessed score.
  const std::map<int, BotResult> results = readResults(resultsPath);
  const LevelMaker maker(curve, seed);
  std::map<int, Level> levels;
  std::string base = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n";
  bool ok = true;
  for (int id = 1; id <= curve.levels; ++id) {
    const auto found = results.find(id);
    const BotResult* result = found == results.end() ? nullptr : &found->second;
    Level level = maker.make(id, result ? result->attempt : 0);
    // writeFile stands before "&& ok" so that it still runs after an earlier failure; one bad file
    // doesn't stop the others, but the exit code reports it.
    ok = writeFile(fs::path(out) / "xml/map/gk_map" / fileName(id), levelFile(level)) && ok;
    base += baseRow(level, judgedScore(level, result));
    // Moved only after the file and table row are made from it; mapNodes later needs every level
    // from 1 to curve.levels.
    levels.emplace(id, std::move(level));
  }
  // Shares the folder with the levels, so their ids must stay below 1000. It gets no row in the
  // tables.
  ok = writeFile(fs::path(out) / "xml/map/gk_map" / fileName(1000),
                 levelFile(LevelMaker::showcase(1000))) &&
       ok;
  const fs::path tables = fs::path(out) / "xml/map/gk_basemap";
  ok = writeFile(tables / "mapbasedata.xml", base + "</root>\n") && ok;
  ok = writeFile(tables / "mainmaplist.xml", mapNodes(curve, levels)) && ok;
  ok = writeFile(tables / "gamedate.xml",
                 "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n  <game basemaxmap=\"" +
                     std::to_string(curve.levels) + "\"/>\n</root>\n") &&
       ok;
  std::cout << "levelgen: " << curve.levels << " levels and the showcase board in " << out << "\n";
  return ok ? 0 : 1;
}
