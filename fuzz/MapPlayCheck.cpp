#include "fuzz/MapPlayCheck.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "boot/gameRoot.h"
#include "boot/mapBaseXML.h"
#include "engine/Engine.h"
#include "engine/platform/Random.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "gameplay/GameContrl.h"
#include "harness/PlaySession.h"

namespace {
// Booting the game takes far longer than one volley, so one game serves every input.
class Game {
 public:
  Game() {
    char folder[] = "/tmp/bv-mapplay-XXXXXX";
    if (!mkdtemp(folder)) return;
    m_data = folder;
    Storage::setPersistentDataPath(m_data);
    Storage::setStreamingAssetsPath(BV_SOURCE_ASSETS);
    PlayerPrefs::Reload();
    Random::InitState(12345);
    auto platform = std::make_unique<HeadlessPlatform>(1080, 1920);
    m_platform = platform.get();
    m_engine = std::make_unique<Engine>(std::move(platform));
    m_play = std::make_unique<PlaySession>(*m_engine, *m_platform);
    if (!m_play->boot()) return;
    for (const auto& [id, base] : m_play->root().mapBaseXMLDict) {
      if (!m_levels[base.nRainbowMap == 1]) m_levels[base.nRainbowMap == 1] = id;
    }
    m_booted = true;
  }
  ~Game() {
    m_play.reset();
    m_engine.reset();
    std::error_code ignored;
    if (!m_data.empty()) std::filesystem::remove_all(m_data, ignored);
  }

  bool booted() const { return m_booted; }
  PlaySession& play() { return *m_play; }
  /// The first normal (false) or rainbow (true) level of the tables; 0 when there is none.
  int level(bool rainbow) const { return m_levels[rainbow]; }

 private:
  std::string m_data;
  HeadlessPlatform* m_platform = nullptr;
  std::unique_ptr<Engine> m_engine;
  std::unique_ptr<PlaySession> m_play;
  int m_levels[2] = {0, 0};
  bool m_booted = false;
};

std::unique_ptr<Game>& shared() {
  static std::unique_ptr<Game> instance;
  return instance;
}

Game& game() {
  std::unique_ptr<Game>& instance = shared();
  if (!instance) instance = std::make_unique<Game>();
  return *instance;
}

uint32_t hashOf(std::string_view input) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : input) hash = (hash ^ c) * 16777619u;
  return hash;
}
}  // namespace

void endMapPlayGame() {
  shared().reset();
}

std::string checkMapPlay(std::string_view input) {
  gameRoot reader;
  if (!reader.readMapXML(std::string(input), 1).empty() || reader.mapXMLDict.empty()) return {};
  Game& g = game();
  if (!g.booted()) return "the game did not boot";
  // The input picks the kind of board and the aim; the first record stands in for that level.
  const uint32_t hash = hashOf(input);
  const int level = g.level(hash & 1) ? g.level(hash & 1) : g.level(false);
  mapXML record = reader.mapXMLDict.begin()->second;
  record.id = level;
  PlaySession& play = g.play();
  play.root().mapXMLDict.set(level, std::move(record));
  // A level the game refuses to start (its checks logged why) is a refusal, not a fault.
  if (!play.startLevel(level)) return {};
  play.fireAt(static_cast<float>((275 + hash % 170) % 360));
  if (!play.waitVolley(600)) return "a volley of this level never ended";
  return {};
}
