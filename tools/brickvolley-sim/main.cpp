// brickvolley-sim: plays a level headless through the real game, one volley per aim angle, and
// prints what each volley did as JSON lines. For people who make and debug levels.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boot/gameRoot.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Random.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "gameplay/GameContrl.h"
#include "harness/PlaySession.h"
#include "hud/gameBodyUI.h"
#include "profile/NetLiving.h"

namespace {

// `aimText` is the raw --aim text; `aims` holds the angles that readAims makes of it while the
// command line is parsed, and only those are played.
struct Options {
  std::string assets, data, art = BV_GENERATED_ASSETS;
  int level = 0;
  std::uint32_t seed = 1;
  std::string aimText;
  std::vector<float> aims;
};

// Aim angles separated by commas, each a finite number of degrees from 0 to 360; the problem
// with the first bad one.
std::string readAims(const std::string& text, std::vector<float>& aims) {
  // Emptied first, so a repeated call replaces the list instead of adding to it.
  aims.clear();
  size_t from = 0;
  while (true) {
    // min() turns "no more commas" into the end of the text, so the last item is cut like the
    // others. "10,20" gives 0 to 2, then 3 to 5; "10," leaves an empty last item and is refused.
    const size_t comma = std::min(text.find(',', from), text.size());
    const std::string item = text.substr(from, comma - from);
    if (item.empty()) return "an aim angle is empty";
    float angle = 0;
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), angle);
    // from_chars stops quietly at the first character it cannot use, so "12x" is caught only by
    // comparing `end`. It also accepts "inf" and "nan", hence isfinite.
    if (ec != std::errc() || end != item.data() + item.size() || !std::isfinite(angle))
      return "\"" + item + "\" is not a number of degrees";
    if (angle < 0 || angle > 360) return "\"" + item + "\" is outside 0 to 360 degrees";
    aims.push_back(angle);
    if (comma == text.size()) return {};
    from = comma + 1;
  }
}

// The shortest decimal form of a float, so that 359.9 prints as 359.9.
double shortest(float value) {
  // Widening the float directly would print 359.89999 and more digits. to_chars gives the shortest
  // text that reads back as the same float, and strtod takes the double nearest to that text.
  // to_chars writes no terminator, so one is added; the buffer has room for it.
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  *end = '\0';
  return std::strtod(text, nullptr);
}

// No levelEnd means the level is still going, 0 is a win and every other value a loss.
const char* stateName(const NetLiving& hero) {
  if (!hero.levelEnd) return "playing";
  return *hero.levelEnd == 0 ? "won" : "lost";
}

// The level's end as the result window takes it: the first end the game booked.
bool ended(const NetLiving& hero) {
  return hero.levelEnd.has_value();
}

int run(const Options& o) {
  // Folders, preferences and seed are set before the engine is built, so the boot already runs
  // with them.
  Storage::setStreamingAssetsPath(o.assets);
  Storage::setPersistentDataPath(o.data);
  PlayerPrefs::Reload();
  Random::InitState(o.seed);
  std::error_code ec;
  // The error_code form does not throw: a folder that cannot be examined counts as having no
  // sounds, and the run goes on silent.
  if (std::filesystem::is_directory(o.art + "/Audio", ec)) {
    AudioClip::setResourceFolder(o.art);
  } else {
    std::cerr << "brickvolley-sim: no generated sounds in " << o.art << "; playing silent\n";
    AudioClip::setResourceFolder("");
  }
  auto platform = std::make_unique<HeadlessPlatform>();
  // Taken before the move, because `platform` is empty afterwards while PlaySession still needs
  // the object.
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
  const NetLiving& hero = *play.root().HeroPlayer;
  int volleys = 0;
  for (float aim : o.aims) {
    // Angles left over after the level's end are not fired, so `volleys` can be smaller than the
    // number of aims.
    if (ended(hero)) break;
    // Read before the shot, so the line tells what the volley started with.
    const int balls = game.m_nMaxButtleNum + game.m_nFlagButtleNum;
    play.fireAt(aim);
    ++volleys;
    // No result line follows a volley that does not end; the lines already printed stand.
    if (!play.waitVolley()) {
      std::cerr << "brickvolley-sim: volley " << volleys << " did not end\n";
      return 1;
    }
    // The angle is the clamped one, which may differ from the one asked for. ordered_json keeps
    // the keys in this order.
    const nlohmann::ordered_json line = {
        {"volley", volleys},        {"angle", shortest(GameContrl::ClampAimAngle(aim))},
        {"balls", balls},           {"destroyed", game.GetDelButtleNum()},
        {"score", hud.m_nNowSorce}, {"state", stateName(hero)}};
    std::cout << line.dump() << "\n";
  }
  // Stars are earned by a win only, as the player's record counts them.
  const bool won = hero.levelEnd == 0;
  // An empty levelEnd does not equal 0, so a level still being played gets no stars either.
  const int stars = won ? hud.GetNowSorceStarNum(hud.m_nNowSorce) : 0;
  const nlohmann::ordered_json result = {{"result", stateName(hero)},
                                         {"score", hud.m_nNowSorce},
                                         {"stars", stars},
                                         {"volleys", volleys}};
  std::cout << result.dump() << "\n";
  // The record is saved only once the level has ended; running out of aims leaves this step out.
  if (ended(hero) && !play.root().saveData()) {
    std::cerr << "brickvolley-sim: the record could not be saved in " << o.data << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app(
      "Plays a level headless through the real game, one volley per aim angle, and "
      "prints each volley as a JSON line.",
      "brickvolley-sim");
  app.add_option("--assets", o.assets, "folder of the shipped data (Lang/, xml/)")->required();
  app.add_option("--data", o.data, "folder of the player's save")->required();
  app.add_option("--level", o.level, "level to play")->required()->check(CLI::PositiveNumber);
  app.add_option("--seed", o.seed, "seed of the game's random numbers")->capture_default_str();
  // The validator does the real parsing: readAims fills `o.aims` on the way, and the text it
  // returns is the error shown, empty when the list is accepted.
  app.add_option("--aim", o.aimText,
                 "aim angles, one per volley: degrees clockwise from up, 0 to 360, "
                 "separated by commas")
      ->required()
      ->check(
          CLI::Validator([&o](std::string& text) { return readAims(text, o.aims); }, "A1,A2,..."));
  app.add_option("--art", o.art, "folder of the generated art and sounds")->capture_default_str();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  return run(o);
}
