#include <gtest/gtest.h>

#include <filesystem>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "gameplay/AddItemEffectCon.h"
#include "harness/PlaySession.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIGdprCon.h"
#include "lobby/mainUI.h"
#include "services/DesktopSdk.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WindowFixture.h"

namespace {
// These are positions in the window's UIGameObj list, so they must follow the order of its
// entries.
constexpr int kPanel1 = 0, kAgree = 1, kText1 = 2, kTerms1 = 3, kPrivacy1 = 4, kDetails = 5;
constexpr int kPanel2 = 6, kDecline = 7, kText2 = 8, kTerms2 = 9, kPrivacy2 = 10;

// A booted game whose SDK stand-in records the consent answers.
struct Consent {
  Consent() : sdk(static_cast<DesktopSdk&>(NativeSdk::install(std::make_unique<DesktopSdk>()))) {
    booted = session.boot();
  }
  UIGdprCon& con() { return *UICanvasCon::inst->uigdprcon; }
  bool shown(int n) { return con().UIGameObj->Get_GameObj(n)->activeSelf(); }
  void click(int n) { window_test::clickControl(t, *con().UIGameObj, n); }
  const std::vector<std::string>& opened() { return t.platform().openedUrls(); }

  // Members are built in the order declared here, whatever the constructor's list says: the engine
  // first, then the SDK, then the session that takes the engine and its platform.
  TestEngine t;
  DesktopSdk& sdk;
  PlaySession session{t.engine(), t.platform()};
  bool booted = false;
};
}  // namespace

TEST(UIGdprCon, TheAnswerReachesTheSdkAndClosesTheWindow) {
  struct Case {
    const char* name;
    std::vector<int> clicks;
    bool answer;
  };
  const Case cases[] = {
      {"agree", {kAgree}, true},
      {"details, then decline", {kDetails, kDecline}, false},
  };
  for (const Case& c : cases) {
    Consent w;
    ASSERT_TRUE(w.booted);
    UICanvasCon::inst->OpenGdprWin(1);
    ASSERT_TRUE(w.con().isShown()) << c.name;
    EXPECT_TRUE(w.shown(kPanel1));
    EXPECT_FALSE(w.shown(kPanel2));
    EXPECT_EQ(w.con().UIGameObj->Get<Text>(kText1)->text, Language::GetLang(10076));
    // Clicks everything but the last entry, which is the answer itself. For "agree" there is one
    // click, so the loop does not run; for "decline" it presses the details button.
    for (size_t i = 0; i + 1 < c.clicks.size(); ++i) w.click(c.clicks[i]);
    if (c.clicks.size() > 1) {
      // The details replace panel 1 with panel 2 in the same open window.
      EXPECT_TRUE(w.con().isShown()) << c.name;
      EXPECT_FALSE(w.shown(kPanel1));
      EXPECT_TRUE(w.shown(kPanel2));
      EXPECT_EQ(w.con().UIGameObj->Get<Text>(kText2)->text, Language::GetLang(10077));
      // Going to the details must not count as an answer.
      EXPECT_TRUE(w.sdk.consentAnswers().empty());
    }
    w.click(c.clicks.back());
    // Comparing the whole vector also fails if the answer was sent twice.
    EXPECT_EQ(w.sdk.consentAnswers(), std::vector<bool>{c.answer}) << c.name;
    EXPECT_FALSE(w.con().isShown()) << c.name;
  }
}

// A new player is asked over the lobby once the first start's gift pop-up is closed (never under
// it); the next start asks again only when the question was sent away unanswered.
TEST(UIGdprCon, ANewPlayerIsAskedOnceOverTheLobbyUntilAnswered) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::vector<int> clicks;  // none: the back key
    int stored;               // -1: nothing kept
  };
  const Case cases[] = {
      {"agree", {kAgree}, 1},
      {"details, then decline", {kDetails, kDecline}, 0},
      {"back key", {}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared outside the inner block so that it outlives the first start and carries its data to
    // the second.
    TempDir kept;
    {
      TestEngine t;
      const GameScene scene = buildGameScene();
      // Booting takes several steps, so the test waits for the finished state before touching the
      // windows.
      ASSERT_TRUE(t.stepUntil([&] { return scene.root->bootState == BootState::Finished; }, 10));
      UIGdprCon& con = *UICanvasCon::inst->uigdprcon;
      AddItemEffectCon& gift = *UICanvasCon::inst->uiItemEffectCon;
      ASSERT_TRUE(gift.gameObject()->activeSelf());
      t.advance(0.5);
      EXPECT_FALSE(con.isShown()) << "it waits for the gift's pop-up";
      gift.OnCloseUI();
      t.step();
      ASSERT_TRUE(con.isShown());
      EXPECT_TRUE(mainUI::inst->gameObject()->activeInHierarchy());
      EXPECT_TRUE(con.UIGameObj->Get_GameObj(kPanel1)->activeSelf());
      for (int n : c.clicks) window_test::clickControl(t, *con.UIGameObj, n);
      if (c.clicks.empty()) window_test::pressBack(t);
      EXPECT_FALSE(con.isShown());
      // The default of -1 tells a missing answer from a stored refusal, which is 0.
      EXPECT_EQ(PlayerPrefs::GetInt(UIGdprCon::kAnswerKey, -1), c.stored);
      t.advance(0.5);
      EXPECT_FALSE(con.isShown()) << "asked once a start";
      // Copied while the first engine still exists, since its data folder is reached through it.
      fs::copy(t.dataDir().path(), kept.path(), fs::copy_options::recursive);
    }
    // The next start on the same folder.
    TestEngine t;
    // The new engine may already have put files in its folder, so the kept ones replace them.
    fs::copy(kept.path(), t.dataDir().path(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // The preferences are read again because their files were put in place after the engine was
    // created.
    PlayerPrefs::Reload();
    const GameScene scene = buildGameScene();
    ASSERT_TRUE(t.stepUntil([&] { return scene.root->bootState == BootState::Finished; }, 10));
    // The gift pop-up need not appear on this start; if it does, it must be closed first, as the
    // question waits for it.
    if (AddItemEffectCon* gift = UICanvasCon::inst->uiItemEffectCon.get();
        gift->gameObject()->activeSelf())
      gift->OnCloseUI();
    t.step();
    EXPECT_EQ(UICanvasCon::inst->uigdprcon->isShown(), c.stored < 0) << "asked again";
  }
}

TEST(UIGdprCon, TheRootOpensItOrHidesItWhenShown) {
  Consent w;
  ASSERT_TRUE(w.booted);
  UICanvasCon::inst->OpenGdprWin(2);
  EXPECT_TRUE(w.con().isShown());
  EXPECT_TRUE(w.shown(kPanel2));
  EXPECT_FALSE(w.shown(kPanel1));
  // The window is shown, so this call hides it and the requested type 1 has no effect.
  UICanvasCon::inst->OpenGdprWin(1);
  EXPECT_FALSE(w.con().isShown());
  // Another opening type keeps the panels as they were.
  UICanvasCon::inst->OpenGdprWin(7);
  // Panel 2 is left from the opening with type 2, as the call in between only hid the window.
  EXPECT_TRUE(w.shown(kPanel2));
  // The back key leaves the question unanswered.
  window_test::pressBack(w.t);
  EXPECT_FALSE(w.con().isShown());
  EXPECT_TRUE(w.sdk.consentAnswers().empty());
}

// The terms and privacy buttons of both panels open their texts' addresses, and only when
// those are plain https addresses; the window stays open.
TEST(UIGdprCon, TermsAndPrivacyOpenOnlyValidatedAddresses) {
  Consent w;
  ASSERT_TRUE(w.booted);
  const std::string terms = Language::GetLang(UIGdprCon::kTermsTextId);
  const std::string privacy = Language::GetLang(UIGdprCon::kPrivacyTextId);
  UICanvasCon::inst->OpenGdprWin(1);
  w.click(kTerms1);
  w.click(kPrivacy1);
  // The first of these two calls hides the shown window; the second can then open it on panel 2.
  UICanvasCon::inst->OpenGdprWin(1);
  UICanvasCon::inst->OpenGdprWin(2);
  w.click(kTerms2);
  w.click(kPrivacy2);
  // Each panel opens terms, then privacy, so the pair appears twice in click order.
  EXPECT_EQ(w.opened(), (std::vector<std::string>{terms, privacy, terms, privacy}));
  EXPECT_TRUE(w.con().isShown());

  // A language file with hostile addresses opens nothing.
  gameRoot& root = *gameRoot::inst;
  // Each address breaks one condition: a scheme other than https (twice), a space, a user name
  // before the host, or no text at all.
  for (const std::string& bad :
       {std::string("http://example.org/terms"), std::string("javascript:alert(1)"),
        std::string("https://example.org/ --new-window"), std::string("https://user@example.org/"),
        std::string()}) {
    root.langXML.set(UIGdprCon::kTermsTextId, bad);
    w.click(kTerms2);
    // Four addresses were opened above, so the count stays at 4 as long as each replacement is
    // refused.
    EXPECT_EQ(w.opened().size(), 4u) << '"' << bad << '"';
  }
  EXPECT_TRUE(w.sdk.consentAnswers().empty());
}
