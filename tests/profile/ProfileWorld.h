#pragma once
// A headless game booted from a small set of tables, with a clock the test moves, a save
// folder that survives restarts and the analytics lines the desktop SDK wrote.
//
// Level map: 1 -> {2, 3} with 3 locked behind a video; 2 -> {4}; 3 -> {4}; 4 -> {5}.
// Props 1..5 (all named "Line clear"); prop 2 unlocks at level 1, prop 4 at level 2. Star rewards:
// rows 1 and 2, and row 3 drawable once level 2 is passed. Skins 0, 1, 2, 18, 19, 20 offered (all
// named "Skin", described "Shakes the board"); skin 5 is not.
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "boot/gameRoot.h"
#include "engine/platform/SystemLocale.h"
#include "engine/storage/Storage.h"
#include "harness/TempDir.h"
#include "profile/NetLiving.h"
#include "scene/BootScene.h"
#include "scene/CanvasScene.h"
#include "scene/SoundScene.h"
#include "services/DesktopSdk.h"
#include "tests/support/ScopedTimeZone.h"
#include "tests/support/TestEngine.h"
#include "util/Fun.h"

class ProfileWorld {
 public:
  /// Local time of the first start in the test's time zone.
  static DateTime day(int dayOffset, int hour = 10) {
    return DateTime::fromParts(2026, 3, 10, hour, 0, 0, DateTime::Kind::Local)
        .addSeconds(dayOffset * 86400.0);
  }

  ProfileWorld() : m_zone("CET-1CEST,M3.5.0,M10.5.0/3") {
    writeTables();
    setNow(day(0));
    Fun::SetClock([this] { return m_now.toTimePoint(); });
    SystemLocale::setLanguage(SystemLanguage::English);
  }
  ~ProfileWorld() {
    m_engine.reset();
    Fun::SetClock({});
    SystemLocale::useDeviceLanguage();
  }

  /// Put the sound manager into the scene at the next boot.
  bool withSoundManager = false;
  /// Put the window root (with the reward popup) into the scene at the next boot.
  bool withWindows = false;

  void setNow(const DateTime& now) { m_now = now; }
  const DateTime& now() const { return m_now; }

  /// Starts the game (again, as after the app was closed) and steps until the boot ended.
  gameRoot& boot() {
    m_engine.reset();
    m_engine = std::make_unique<TestEngine>();
    Storage::setPersistentDataPath(m_data.path());
    Storage::setStreamingAssetsPath(m_assets.path());
    NativeSdk::install(std::make_unique<DesktopSdk>());
    if (withSoundManager) SoundScene::Build();
    if (withWindows) CanvasScene::Build();
    m_root = BootScene::Build();
    m_engine->stepUntil(
        [this] {
          return m_root->bootState == BootState::Finished || m_root->bootState == BootState::Failed;
        },
        5);
    return *m_root;
  }
  TestEngine& engine() { return *m_engine; }
  gameRoot& root() { return *m_root; }
  NetLiving& hero() { return *m_root->HeroPlayer; }
  std::string savePath() const { return m_data.path() + "/ud.dat"; }
  const TempDir& dataDir() const { return m_data; }

  /// Analytics lines written so far, optionally only those of one kind ("event", "user", ...).
  std::vector<nlohmann::ordered_json> analytics(const std::string& kind = {}) const {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(m_data.path() + "/" + DesktopSdk::kAnalyticsFile);
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::ordered_json::parse(line);
      if (kind.empty() || j["kind"] == kind) lines.push_back(std::move(j));
    }
    return lines;
  }
  /// Records of the events of that name, in order.
  std::vector<nlohmann::ordered_json> events(const std::string& name) const {
    std::vector<nlohmann::ordered_json> out;
    for (auto& line : analytics("event"))
      if (line["name"] == name) out.push_back(line["data"]);
    return out;
  }
  /// Attribution tokens sent, in order.
  std::vector<std::string> tokens() const {
    std::vector<std::string> out;
    for (auto& line : analytics("attribution")) out.push_back(line["token"]);
    return out;
  }
  void clearAnalytics() {
    std::filesystem::remove(m_data.path() + "/" + DesktopSdk::kAnalyticsFile);
  }

  /// A ball table row (shown 1: offered) of the form the fixture writes.
  static std::string skin(int id, int trail, int shown) {
    return "<b id=\"" + std::to_string(id) + "\" title=\"1\" tuowei=\"" + std::to_string(trail) +
           "\" price=\"100\" killnum=\"1\" ballstar=\"1\" des=\"2\" des1=\"\" showlist=\"" +
           std::to_string(shown) + "\" icon=\"b\" attribute=\"0\" audio=\"hit\"/>";
  }
  /// Writes one table (rows inside "root") into the shipped files; read at the next boot.
  void write(const std::string& relative, const std::string& rows) {
    const std::filesystem::path path = std::filesystem::path(m_assets.path()) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "<root>" << rows << "</root>";
  }

 private:
  void writeTables() {
    for (const char* lang : {"en", "ch", "zh", "fr", "de", "it", "ja", "ko", "pt", "ru", "es"})
      write(
          std::string("Lang/") + lang + ".xml",
          R"(<t id="1" name="Skin"/><t id="2" name="Shakes the board"/><t id="4" name="Line clear"/>)"
          R"(<t id="8012" name="Gift: the {0} ball. {1}"/><t id="8013" name="Gift: {0} x{1}"/>)");
    const std::string base = "xml/map/gk_basemap/";
    write(base + "gamedate.xml", R"(<g basemaxmap="5"/>)");
    std::string levels;
    for (int id = 1; id <= 5; ++id)
      levels += "<m id=\"" + std::to_string(id) +
                R"(" rainbowmap="0" DoubStars="100" TriStars="200" Recommend="0" RecommendCD="0" )"
                R"(Conjuncture="0" ConjunctureTimes="0" AimAngle="0"/>)";
    write(base + "mapbasedata.xml", levels);
    write(base + "mainmaplist.xml", node(1, 0, "2,3") + node(2, 0, "4") + node(3, 1, "4") +
                                        node(4, 0, "5") + node(5, 0, "0"));
    const std::string other = "xml/other/";
    write(other + "daoju.xml", prop(1, 0) + prop(2, 1) + prop(3, 0) + prop(4, 2) + prop(5, 0));
    write(other + "zhangai.xml", R"(<z id="1" icon="a" name="1" desc="1"/>)");
    write(other + "StarReward.xml",
          R"(<s id="1" reward_1="2,0,10" reward_2="4,1,1" reward_3="6,0,30"/>)"
          R"(<s id="2" reward_1="3,0,10" reward_2="6,2,1" reward_3="9,0,50"/>)"
          R"(<s id="3" unlocklvl="2" reward_1="1,0,5" reward_2="2,0,5" reward_3="3,0,5"/>)");
    write(other + "Buttle.xml", skin(0, 1, 1) + skin(1, 2, 1) + skin(2, 3, 1) + skin(5, 0, 0) +
                                    skin(18, 7, 1) + skin(19, 8, 1) + skin(20, 9, 1));
  }

  static std::string node(int id, int luckType, const char* post) {
    const std::string n = std::to_string(id);
    return "<n id=\"" + n + "\" mapid=\"" + n + "\" isMax=\"0\" isActive=\"0\" lucktype=\"" +
           std::to_string(luckType) + "\" icon=\"0\" camera=\"0\" post=\"" + post +
           "\" left=\"0\" right=\"0\" up=\"0\" down=\"0\" other=\"0\" mapname=\"\" else=\"0\"/>";
  }
  static std::string prop(int id, int unlockLevel) {
    return "<p id=\"" + std::to_string(id) + "\" name=\"4\" name1=\"1\" unlocklv=\"" +
           std::to_string(unlockLevel) + "\" icon=\"daoju" + std::to_string(id) +
           "\" desc=\"1\" desc1=\"1\" video=\"v\" price=\"10\" price1=\"20\"/>";
  }

  ScopedTimeZone m_zone;
  TempDir m_data;
  TempDir m_assets;
  DateTime m_now;
  std::unique_ptr<TestEngine> m_engine;
  gameRoot* m_root = nullptr;
};
