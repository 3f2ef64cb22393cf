// brickvolley-sim: plays a level headless through the real game, one volley per aim angle, and
// prints what each volley did as JSON lines. For people who make and debug levels.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "boot/gameRoot.h"
#include "engine/Engine.h"
#include "engine/platform/Random.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "gameplay/GameContrl.h"
#include "hud/gameBodyUI.h"
#include "harness/PlaySession.h"

namespace {

constexpr const char* kUsage =
    "usage: brickvolley-sim --assets DIR --data DIR --level N [--seed S] --aim A1,A2,...\n"
    "  plays level N headless, one volley per aim angle (degrees, clockwise from straight up)\n";

struct Options {
  std::string assets, data;
  int level = 0;
  std::uint32_t seed = 1;
  std::vector<float> aims;
};

template <class T>
bool parseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool parseAims(std::string_view text, std::vector<float>& out) {
  while (!text.empty()) {
    const size_t comma = text.find(',');
    float angle = 0;
    if (!parseNumber(text.substr(0, comma), angle)) return false;
    out.push_back(angle);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return !out.empty();
}

// The options, or the problem with them.
std::optional<Options> parseArgs(int argc, char** argv, std::string& problem) {
  Options o;
  bool haveLevel = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) {
      problem = "missing value after " + std::string(flag);
      return std::nullopt;
    }
    const std::string_view value = argv[++i];
    bool ok = true;
    if (flag == "--assets")
      o.assets = value;
    else if (flag == "--data")
      o.data = value;
    else if (flag == "--level")
      ok = haveLevel = parseNumber(value, o.level) && o.level > 0;
    else if (flag == "--seed")
      ok = parseNumber(value, o.seed);
    else if (flag == "--aim")
      ok = parseAims(value, o.aims);
    else {
      problem = "unknown option " + std::string(flag);
      return std::nullopt;
    }
    if (!ok) {
      problem = "bad value for " + std::string(flag) + ": " + std::string(value);
      return std::nullopt;
    }
  }
  if (o.assets.empty() || o.data.empty() || !haveLevel || o.aims.empty()) {
    problem = "--assets, --data, --level and --aim are required";
    return std::nullopt;
  }
  return o;
}

int run(const Options& o) {
  Storage::setStreamingAssetsPath(o.assets);
  Storage::setPersistentDataPath(o.data);
  PlayerPrefs::Reload();
  Random::InitState(o.seed);
  auto platform = std::make_unique<HeadlessPlatform>();
  HeadlessPlatform& headless = *platform;
  Engine engine(std::move(platform));
  PlaySession play(engine, headless);
  if (!play.boot()) {
    std::cerr << "brickvolley-sim: the game did not boot from " << o.assets << ": "
              << play.root().bootError << "\n";
    return 1;
  }
  if (!play.startLevel(o.level)) {
    std::cerr << "brickvolley-sim: level " << o.level << " could not be read from " << o.assets
              << "\n";
    return 1;
  }
  GameContrl& game = play.game();
  gameBodyUI& hud = play.hud();
  int volleys = 0;
  for (float aim : o.aims) {
    if (play.state() != PlaySession::State::Playing) break;
    const int balls = game.m_nMaxButtleNum + game.m_nFlagButtleNum;
    play.fireAt(aim);
    ++volleys;
    if (!play.waitVolley()) {
      std::cerr << "brickvolley-sim: volley " << volleys << " did not end\n";
      return 1;
    }
    const nlohmann::ordered_json line = {
        {"volley", volleys},
        {"angle", std::round(GameContrl::ClampAimAngle(game.angleLook) * 100) / 100},
        {"balls", balls},
        {"destroyed", game.GetDelButtleNum()},
        {"score", hud.m_nNowSorce},
        {"state", PlaySession::stateName(play.state())}};
    std::cout << line.dump() << "\n";
  }
  const PlaySession::State state = play.state();
  // Stars are earned by a win only, as the player's record counts them.
  const int stars = state == PlaySession::State::Won ? hud.GetNowSorceStarNum(hud.m_nNowSorce) : 0;
  const nlohmann::ordered_json result = {{"result", PlaySession::stateName(state)},
                                         {"score", hud.m_nNowSorce},
                                         {"stars", stars},
                                         {"volleys", volleys}};
  std::cout << result.dump() << "\n";
  if (state != PlaySession::State::Playing) play.root().saveData();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string problem;
  const std::optional<Options> options = parseArgs(argc, argv, problem);
  if (!options) {
    std::cerr << "brickvolley-sim: " << problem << "\n" << kUsage;
    return 2;
  }
  return run(*options);
}
