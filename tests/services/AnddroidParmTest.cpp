#include <gtest/gtest.h>

#include <mutex>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/storage/PlayerPrefs.h"
#include "gameplay/AddItemEffectCon.h"
#include "harness/PlaySession.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIYesNo.h"
#include "profile/NetLiving.h"
#include "services/AnddroidParm.h"
#include "services/DesktopSdk.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WindowFixture.h"

namespace {
constexpr double kFailClosedSeconds = 15;
constexpr const char* kFile = "/marlowen/apk/marlowen.json";

// The desktop SDK as a build of another channel and version.
class ChannelSdk : public DesktopSdk {
 public:
  std::string channel = "desktop";
  std::string version = "1.0.4";
  std::string getChannelName(const std::string& key) override {
    return key == "CHANNEL" ? channel : "";
  }
  std::string getVerName() override { return version; }
};

// The remote parameter server on 127.0.0.1; each answer is set before it is asked for.
class RemoteParameters : public ::testing::Test {
 protected:
  void SetUp() override {
    server.server().Get(kFile, [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(mutex);
      res.status = status;
      res.set_content(body, "application/json");
    });
    server.serveStall("/stall" + std::string(kFile));
    server.start();
  }
  void TearDown() override { globalData::configCDNHost.clear(); }

  void answer(std::string text, int code = 200) {
    std::lock_guard lock(mutex);
    body = std::move(text);
    status = code;
  }

  // Declared before the server, whose handler uses them until its thread stops.
  std::mutex mutex;
  std::string body;
  int status = 200;
  LocalServer server;
};

// One start of the game against the server (or none when `host` is empty).
// A `storedHost` is the server's preference, read when no host was set before the boot.
struct Start {
  explicit Start(const std::string& host, ChannelSdk** sdkOut = nullptr,
                 const std::string* storedHost = nullptr) {
    auto* installed = &static_cast<ChannelSdk&>(NativeSdk::install(std::make_unique<ChannelSdk>()));
    if (sdkOut) *sdkOut = installed;
    globalData::configCDNHost = host;
    if (storedHost) PlayerPrefs::SetString(globalData::kConfigHostKey, *storedHost);
    booted = session.boot();
  }
  bool waitApplied() {
    return t.stepUntilRealTime([] { return !AnddroidParm::inst->isDownloading(); },
                               kFailClosedSeconds);
  }
  NetLiving& hero() { return *session.root().HeroPlayer; }
  TestEngine t;
  PlaySession session{t.engine(), t.platform()};
  bool booted = false;
};
}  // namespace

// What the start keeps of each answer: keys are applied in order until one cannot be read; only
// a whole file runs the update check (which, the first time, notes its time).
TEST_F(RemoteParameters, AppliesWhatItCanReadAndKeepsTheDefaultsOtherwise) {
  struct Case {
    const char* name;
    std::string body;
    int status;
    int adsRewardLevel, lvupRewardNum, freeVideos;
    bool checked;
    const char* host = "";  // below the server's address
  };
  const std::vector<Case> cases = {
      {"whole file",
       R"({"adsRewardLevel":5,"lvupRewardNum":"30","myFreeVideoRewardNum":7,"other":[1]})", 200, 5,
       30, 7, true},
      {"no lvupRewardNum", R"({"adsRewardLevel":4})", 200, 4, 20, 10, true},
      {"not JSON", "<html>oops</html>", 200, 3, 20, 10, false},
      {"not an object", "[1,2,3]", 200, 3, 20, 10, false},
      {"not an integer", R"({"adsRewardLevel":6,"lvupRewardNum":2.5,"myFreeVideoRewardNum":9})",
       200, 6, 20, 10, false},
      {"broken number text", R"({"adsRewardLevel":"7x","lvupRewardNum":1})", 200, 3, 20, 10, false},
      {"channels not a list", R"({"adsRewardLevel":8,"apkchannel":{"list":5}})", 200, 8, 20, 10,
       false},
      {"10 MB reply", R"({"adsRewardLevel":9})" + std::string(10u << 20, ' '), 200, 3, 20, 10,
       false},
      {"empty", "", 200, 3, 20, 10, false},
      {"not found", R"({"adsRewardLevel":9})", 404, 3, 20, 10, false},
      {"stalled server", "", 200, 3, 20, 10, false, "/stall"},
  };
  for (const Case& c : cases) {
    answer(c.body, c.status);
    Start start(server.url(c.host));
    ASSERT_TRUE(start.booted) << c.name;
    ASSERT_TRUE(start.waitApplied()) << c.name;
    const AnddroidParm& p = *AnddroidParm::inst;
    EXPECT_EQ(p.adsRewardLevelDefault, c.adsRewardLevel) << c.name;
    EXPECT_EQ(p.lvupRewardNumDefault, c.lvupRewardNum) << c.name;
    EXPECT_EQ(p.myFreeVideoRewardNum, c.freeVideos) << c.name;
    EXPECT_EQ(!start.hero().userData.dStartUpdateApkTime.isMinValue(), c.checked) << c.name;
  }
}

TEST_F(RemoteParameters, NothingIsFetchedWhileTheAddressIsUnset) {
  answer(R"({"adsRewardLevel":5})");
  Start start("");
  ASSERT_TRUE(start.booted);
  EXPECT_FALSE(AnddroidParm::inst->isDownloading());
  start.t.advance(1);
  EXPECT_EQ(AnddroidParm::inst->adsRewardLevelDefault, 3);
}

// The server is a preference a maintainer can set without rebuilding; a stored value that is
// more than a scheme, a host and a port is refused and nothing is fetched.
TEST_F(RemoteParameters, TheServerCanBeSetInThePreferences) {
  answer(R"({"adsRewardLevel":6})");
  struct Case {
    std::string stored;
    int adsRewardLevel;
  };
  const Case cases[] = {
      {server.url(""), 6},
      {server.url("") + "/", 6},
      {server.url("/stall"), 3},
      {"ftp://127.0.0.1", 3},
      {"", 3},
  };
  for (const Case& c : cases) {
    Start start("", nullptr, &c.stored);
    ASSERT_TRUE(start.booted) << c.stored;
    ASSERT_TRUE(start.waitApplied()) << c.stored;
    EXPECT_EQ(AnddroidParm::inst->adsRewardLevelDefault, c.adsRewardLevel) << c.stored;
  }
  // A host set before the boot (the command line) wins over the preference.
  const std::string elsewhere = "http://127.0.0.1:1";
  Start start(server.url(""), nullptr, &elsewhere);
  ASSERT_TRUE(start.booted);
  ASSERT_TRUE(start.waitApplied());
  EXPECT_EQ(AnddroidParm::inst->adsRewardLevelDefault, 6);
}

// The update offer: within its window after the first check, for a listed build that differs
// from the installed one and lives at a plain https address.
TEST_F(RemoteParameters, OffersAListedBuildOnlyWithinItsWindowAndAtAnHttpsAddress) {
  answer(R"({"apkchannel":{"list":[
    {"channelname":"desktop","apkautoupdate":1,"apkver":"1.0.5","apkurl":"https://example.org/bv-1.0.5"},
    {"channelname":"other","apkautoupdate":1,"apkver":"1.0.5","apkurl":"https://example.org/other"},
    {"channelname":"plain","apkautoupdate":1,"apkver":"1.0.5","apkurl":"http://example.org/bv"},
    {"channelname":"tens","apkautoupdate":1,"apkver":"10.2","apkurl":"https://example.org/tens"},
    {"channelname":"off","apkautoupdate":0,"apkver":"1.0.5","apkurl":"https://example.org/off"},
    {}]}})");
  struct Case {
    const char* channel;
    const char* version;
    double hoursSinceFirstCheck;  // < 0: this is the first check
    const char* offered;          // "" for no offer
  };
  const Case cases[] = {
      {"desktop", "1.0.4", -1, ""},
      {"desktop", "1.0.4", 1, "https://example.org/bv-1.0.5"},
      {"desktop", "1.0.4", 7.9, "https://example.org/bv-1.0.5"},
      {"desktop", "1.0.4", 8.1, ""},
      {"douyin", "1.0.4", 9, "https://example.org/other"},
      {"douyin", "1.0.4", 1, ""},
      {"desktop", "1.0.5", 1, ""},
      {"tens", "1.02", 1, ""},
      {"plain", "1.0.4", 1, ""},
      {"off", "1.0.4", 1, ""},
  };
  for (const Case& c : cases) {
    ChannelSdk* sdk = nullptr;
    Start start("", &sdk);
    ASSERT_TRUE(start.booted);
    sdk->channel = c.channel;
    sdk->version = c.version;
    const DateTime now = DateTime::Now();
    start.hero().userData.dStartUpdateApkTime =
        c.hoursSinceFirstCheck < 0 ? DateTime() : now.addSeconds(-c.hoursSinceFirstCheck * 3600);
    globalData::configCDNHost = server.url("");
    AnddroidParm::inst->HttpDownloadFile1();
    ASSERT_TRUE(start.waitApplied());
    start.t.advance(0.5);
    UIYesNo& window = *UICanvasCon::inst->uiYesno;
    const std::string label = std::string(c.channel) + " " + c.version;
    EXPECT_EQ(window.gameObject()->activeSelf(), *c.offered != '\0') << label;
    if (*c.offered) {
      EXPECT_EQ(window.m_szParam, c.offered) << label;
    }
    if (c.hoursSinceFirstCheck < 0) {
      EXPECT_GE(start.hero().userData.dStartUpdateApkTime.secondsSince(now), 0) << label;
    }
  }
}

TEST_F(RemoteParameters, ConfirmingTheOfferOpensItsAddressInTheBrowser) {
  const std::string url = "https://example.org/get?build=1.0.5&ch=desktop";
  answer(R"({"apkchannel":{"list":[{"channelname":"desktop","apkautoupdate":1,"apkver":"1.0.5",
    "apkurl":")" +
         url + R"("}]}})");
  Start start("");
  ASSERT_TRUE(start.booted);
  start.hero().userData.dStartUpdateApkTime = DateTime::Now().addSeconds(-60);
  globalData::configCDNHost = server.url("");
  AnddroidParm::inst->HttpDownloadFile1();
  ASSERT_TRUE(start.waitApplied());
  start.t.advance(0.5);
  UIYesNo& window = *UICanvasCon::inst->uiYesno;
  ASSERT_TRUE(window.gameObject()->activeSelf());
  EXPECT_TRUE(start.t.platform().openedUrls().empty());
  // The first start's daily gift popup lies over it until the player taps it away.
  UICanvasCon::inst->uiItemEffectCon->OnCloseUI();
  window_test::click(start.t, window.bOkBut.get());
  EXPECT_EQ(start.t.platform().openedUrls(), std::vector<std::string>{url});
}
