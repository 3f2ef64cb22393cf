#include "tools/levelbot/LevelBot.h"

#include <filesystem>
#include <limits>
#include <memory>

#include "boot/gameRoot.h"
#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/platform/Random.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemObjCon.h"
#include "harness/PlaySession.h"
#include "hud/gameBodyUI.h"
#include "profile/NetLiving.h"

namespace {
constexpr std::uint32_t kSeed = 1;
constexpr float kDeathLine = -17, kRowPitch = 3;
constexpr double kWin = 1e12, kLoss = -1e12;
// Game seconds after which a volley counts as never ending.
constexpr double kVolleyLimit = 300;
}  // namespace

// One booted game at a level's start: no save, the same seed, the default ball.
class LevelBot::Game {
 public:
  Game(const std::string& assets, const std::string& data, Window window)
      : m_windowWidth(window.pixelsAcross) {
    std::filesystem::remove(std::filesystem::path(data) / "ud.dat");
    Storage::setStreamingAssetsPath(assets);
    Storage::setPersistentDataPath(data);
    PlayerPrefs::Reload();
    Random::InitState(kSeed);
    auto platform = std::make_unique<HeadlessPlatform>();
    HeadlessPlatform& headless = *platform;
    if (window.pixelsAcross > 0) headless.setFrameSeconds(window.frameSeconds);
    m_engine = std::make_unique<Engine>(std::move(platform));
    m_play = std::make_unique<PlaySession>(*m_engine, headless);
  }

  bool start(int level) {
    if (!m_play->boot() || !m_play->root().HeroPlayer) return false;
    m_play->root().HeroPlayer->UseButtle(0, "levelbot");
    return m_play->startLevel(level);
  }

  /// Fires one volley; false when it never ended.
  bool fire(float angle) {
    if (m_windowWidth > 0)
      m_play->fireAtWindowPixel(angle, m_windowWidth);
    else
      m_play->fireAt(angle);
    return m_play->waitVolleyOrRecord(kVolleyLimit);
  }

  /// Back to the state before the last volley, through the game's undo.
  void undo() {
    m_play->game().OnCallBackLastGame();
    m_play->step();
  }

  PlaySession::State state() const {
    return m_play->levelRecorded() ? PlaySession::State::Won : m_play->state();
  }
  int score() const { return m_play->hud().m_nNowSorce; }

  /// How the board is rated; higher is better.
  double value() const {
    switch (state()) {
      case PlaySession::State::Won:
        return kWin + score();
      case PlaySession::State::Lost:
        return kLoss + score();
      case PlaySession::State::Playing:
        break;
    }
    double value = score() * 1e-6;
    for (const ItemObjCon* brick : m_play->game().GetItemTypeList()) {
      value -= std::max(0, brick->nValue);
      const float rows = (brick->transform().localPosition().z - kDeathLine) / kRowPitch;
      const double near = std::max(0.0, 4.0 - rows);
      value -= 50 * near * near;
    }
    return value;
  }

 private:
  int m_windowWidth = 0;
  std::unique_ptr<Engine> m_engine;
  std::unique_ptr<PlaySession> m_play;
};

const char* BotResult::name(Outcome outcome) {
  switch (outcome) {
    case Outcome::Won:
      return "won";
    case Outcome::Lost:
      return "lost";
    case Outcome::Stuck:
      return "stuck";
    case Outcome::Unreadable:
      return "unreadable";
  }
  return "?";
}

std::vector<float> LevelBot::fan() {
  std::vector<float> angles;
  for (int a = 280; a < 360; a += 10) angles.push_back(float(a));
  for (int a = 0; a <= 80; a += 10) angles.push_back(float(a));
  return angles;
}

BotResult LevelBot::play(int level, int maxVolleys) const {
  // The game's own lines would drown the bot's.
  const Debug::Sink previous = Debug::setSink([](LogLevel, std::string_view) {});
  BotResult result;
  std::unique_ptr<Game> game;
  // A game standing at the current turn: fresh, with the volleys so far fired again.
  auto atTurn = [&]() -> bool {
    game.reset();
    game = std::make_unique<Game>(m_assets, m_data, m_window);
    if (!game->start(level)) return false;
    for (float angle : result.angles)
      if (!game->fire(angle)) return false;
    return true;
  };
  auto finish = [&](BotResult::Outcome outcome) {
    result.outcome = outcome;
    result.score = game ? game->score() : 0;
    result.volleys = int(result.angles.size());
    game.reset();
    Debug::setSink(previous);
    return result;
  };
  if (!atTurn()) return finish(BotResult::Outcome::Unreadable);
  while (int(result.angles.size()) < maxVolleys) {
    double best = -std::numeric_limits<double>::infinity();
    float bestAngle = 0;
    bool fresh = true;
    // A replayed game repeats a shot that leaves the board as it was (say, past every brick
    // while splitters make each hit cost) for ever: such a shot is the last choice there.
    const double before = m_window.pixelsAcross > 0 ? game->value() : 0;
    for (float angle : fan()) {
      if (!fresh && !atTurn()) return finish(BotResult::Outcome::Stuck);
      if (!game->fire(angle)) {
        result.angles.push_back(angle);
        return finish(BotResult::Outcome::Stuck);
      }
      double value = game->value();
      if (m_window.pixelsAcross > 0 && value == before) value = -std::numeric_limits<double>::max();
      if (value > best) {
        best = value;
        bestAngle = angle;
      }
      if (game->state() == PlaySession::State::Won) {
        result.angles.push_back(angle);
        return finish(BotResult::Outcome::Won);
      }
      // The undo leaves the random numbers and the record where the try took them: a
      // replayable search starts every try from a replay.
      fresh = game->state() == PlaySession::State::Playing && m_window.pixelsAcross == 0;
      if (fresh) game->undo();
    }
    if (!fresh && !atTurn()) return finish(BotResult::Outcome::Stuck);
    result.angles.push_back(bestAngle);
    if (!game->fire(bestAngle)) return finish(BotResult::Outcome::Stuck);
    if (game->state() == PlaySession::State::Won) return finish(BotResult::Outcome::Won);
    if (game->state() == PlaySession::State::Lost) return finish(BotResult::Outcome::Lost);
  }
  return finish(BotResult::Outcome::Lost);
}
