// The daily star reward window on a booted game: today's tiers and sums, one claim through the
// video, the countdown's colour and the turn of the day.
#include <gtest/gtest.h>

#include "boot/Language.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/AddItemEffectCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIStarRewardCon.h"
#include "lobby/UIWindow.h"
#include "tests/hud/HudFixture.h"
#include "util/Fun.h"

namespace {
// The local clock the game reads, set by the test before the game boots.
struct TestClock {
  DateTime now = DateTime::fromParts(2026, 3, 10, 12, 0, 0, DateTime::Kind::Local);
  TestClock() {
    // The lambda reads `now` through `this` at each call, so a test moves the game's time just by
    // assigning `now`. Advancing the engine does not change it.
    Fun::SetClock([this] { return now.toTimePoint(); });
  }
  // The installed lambda points into this object, so it is replaced before the object goes away.
  ~TestClock() { Fun::SetClock({}); }
};

// Today's row: 10 stars for 10 diamonds, 20 for 20 more, 30 for two of prop 2.
struct StarFixture : TestClock, HudFixture {
  static constexpr int kRow = 99;

  // TestClock is the first base: its clock is in place before HudFixture's constructor runs, and
  // is taken out only after HudFixture's destructor is done.
  StarFixture() {
    starRewardXML row;
    row.id = kRow;
    // The order is stars needed, prop id, amount, and id 0 means diamonds: {10, 0, 10} pays 10
    // diamonds at 10 stars.
    row.szReward_1 = {10, 0, 10};
    row.szReward_2 = {20, 0, 20};
    row.szReward_3 = {30, 2, 2};
    play.root().mapStarRewardDict.set(kRow, row);
    sdk->setVideoAvailable(true);
    t.step();
  }
  UIStarRewardCon& window() { return *UICanvasCon::inst->uiStarRewardCon; }
  UIGameObjList& list() { return *window().gameObject()->GetComponent<UIGameObjList>(); }
  Text& text(int n) { return *list().Get<Text>(n); }
  /// Today with `stars` won and `claimed` tiers taken, the window opened from the lobby.
  void open(int stars, std::vector<int> claimed = {}) {
    // Runs before the fields are written, so whatever the day check leaves in them is replaced by
    // the values the test asks for.
    hero().CheckStarReward();
    UserData& u = hero().userData;
    u.m_nNowRewardID = kRow;
    u.m_nNowDayStarNum = stars;
    u.szStarRewardData = std::move(claimed);
    UICanvasCon::inst->OpenStarRewardWin(0);
    // The opening takes 0.2 s, the bar fills in 1 s after it.
    t.advance(1.4);
  }
  std::vector<std::string> amounts() { return {text(8).text, text(10).text, text(12).text}; }
  // Entry 19 is the take button. It is interactable only with a reached, untaken tier and a video
  // ready to play.
  bool canTake() { return UIClick::IsInteractable(list().Get_GameObj(19)); }
  float fill() { return list().Get<Image>(6)->fillAmount; }
  AddItemEffectCon& popup() { return *UICanvasCon::inst->uiItemEffectCon; }
};

// The markup the window puts around an amount whose tier is reached but not yet taken; tiers out
// of reach show a plain "+n".
std::string green(int n) {
  return "<color=#00ff00>+" + std::to_string(n) + "</color>";
}
}  // namespace

// Each case boots a fresh game, so no claim carries over. The fill is the star count over the last
// tier's 30, capped at 1: 25 stars give 25 / 30, while 40 give a full bar and the text "30". A
// tier already taken shows its own text in place of an amount, and the button depends on whether a
// reached tier is still untaken.
TEST(UIStarRewardCon, TiersShowWhatTodaysStarsReached) {
  struct Case {
    const char* name;
    int stars;
    std::vector<int> taken;
    std::vector<std::string> amounts;  // "8004" for a taken tier
    bool take;
    float fill;
    const char* starText;
  };
  const Case cases[] = {
      {"no stars yet", 0, {}, {"+10", "+20", "+2"}, false, 0, "0"},
      {"two tiers reached", 25, {}, {green(10), green(20), "+2"}, true, 25 / 30.0f, "25"},
      {"more than the bar", 40, {}, {green(10), green(20), green(2)}, true, 1, "30"},
      {"tier 1 taken", 25, {1}, {"8004", green(20), "+2"}, true, 25 / 30.0f, "25"},
      {"every tier taken", 30, {1, 2, 3}, {"8004", "8004", "8004"}, false, 1, "30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StarFixture f;
    f.open(c.stars, c.taken);
    std::vector<std::string> expected = c.amounts;
    // The "8004" entries are placeholders, turned into the localized text here because the table
    // is built before the fixture boots the game.
    for (std::string& amount : expected)
      if (amount == "8004") amount = Language::GetLang(8004);
    EXPECT_EQ(f.amounts(), expected);
    EXPECT_EQ(f.canTake(), c.take);
    EXPECT_FLOAT_EQ(f.fill(), c.fill);
    EXPECT_EQ(f.text(15).text, c.starText);
    EXPECT_EQ(f.text(5).text, Language::GetLang(8003, 10, 20, 30));
    // Markers 1 and 2 sit at their tier's share of the 840-wide bar; 3 ends it.
    EXPECT_FLOAT_EQ(f.list().Get_GameObj(28)->transform().localPosition().x,
                    10 / 30.0f * 840 - 420);
    // The bar runs from -420 to 420 around its centre, so 20 of 30 stars lands at 560 - 420 = 140,
    // and 10 of 30 at 280 - 420 = -140.
    EXPECT_FLOAT_EQ(f.list().Get_GameObj(29)->transform().localPosition().x,
                    20 / 30.0f * 840 - 420);
    EXPECT_FLOAT_EQ(f.list().Get_GameObj(30)->transform().localPosition().x, 420);
    // Only when the three tiers are gone does entry 16 change from the countdown to text 8011.
    const bool allTaken = c.taken.size() == 3;
    EXPECT_EQ(f.text(16).text == Language::GetLang(8011), allTaken) << f.text(16).text;
    // The limit matters for the cases without a take, where alpha must stay under 0.31; 1.1 admits
    // a fully opaque button.
    EXPECT_LT(f.text(21).color.a, c.take ? 1.1f : 0.31f) << "a dimmed take button";
  }
}

TEST(UIStarRewardCon, AWatchedVideoTakesTheReachedTiersOnce) {
  StarFixture f;
  // Kept as the starting balance, so the sums below hold whatever the booted record begins with.
  const int diamonds = f.hero().userData.diamond;
  f.open(25);
  window_test::click(f.t, f.list().Get_GameObj(19));
  ASSERT_TRUE(f.sdk->isPlayingVideo());
  EXPECT_FALSE(f.canTake()) << "one video at a time";

  // Given up: nothing, and the button is back.
  f.sdk->closeVideoEarly();
  // The outcome is given time to reach the window before the record and the button are read.
  f.t.advance(0.3);
  EXPECT_EQ(f.hero().userData.diamond, diamonds);
  EXPECT_TRUE(f.hero().userData.szStarRewardData.empty());
  EXPECT_TRUE(f.canTake());

  // The test marks a video as available again and steps once before it asks for the second one.
  f.sdk->setVideoAvailable(true);
  f.t.step();
  window_test::click(f.t, f.list().Get_GameObj(19));
  ASSERT_TRUE(f.sdk->isPlayingVideo());
  f.sdk->completeVideo();
  f.t.advance(0.3);
  const UserData& u = f.hero().userData;
  // 25 stars reach the tiers at 10 and 20, so one video pays 10 + 20 = 30 diamonds; tier 3 stays
  // open.
  EXPECT_EQ(u.diamond, diamonds + 30) << "tiers 1 and 2 together";
  EXPECT_EQ(u.szStarRewardData, (std::vector<int>{1, 2}));
  EXPECT_EQ(u.m_nGetStarRewardType, 2);
  // One popup line for both diamond tiers, under the window's title.
  ASSERT_TRUE(f.popup().gameObject()->activeSelf());
  // Both tiers pay diamonds, so the popup adds them up into a single line showing "+30" rather
  // than listing 10 and 20.
  ASSERT_EQ(f.popup().oList->transform().childCount(), 1);
  EXPECT_EQ(f.popup()
                .oList->transform()
                .GetChild(0)
                ->Find("num")
                ->gameObject()
                ->GetComponent<Text>()
                ->text,
            "+30");
  EXPECT_EQ(f.popup().tMsg->text, Language::GetLang(8001));
  EXPECT_EQ(f.amounts(),
            (std::vector<std::string>{Language::GetLang(8004), Language::GetLang(8004), "+2"}));
  EXPECT_FALSE(f.canTake());

  // A second outcome finds nothing left to take.
  f.window().OnLookVideoBack(1);
  // Tiers 1 and 2 are already in szStarRewardData and tier 3 is not reached, so the balance and
  // the list stay as they were.
  EXPECT_EQ(u.diamond, diamonds + 30);
  EXPECT_EQ(u.szStarRewardData, (std::vector<int>{1, 2}));

  // Tier 3 pays its props.
  f.popup().OnCloseUI();
  // 25 + 10 = 35 stars, past the 30 that tier 3 needs.
  f.hero().AddStarNum(10);
  f.window().UpdateShowUi(0);
  // The record may have no entry for prop 2 yet, which counts as none owned. The entry must exist
  // after the payout, since the next check dereferences it.
  const int props = u.szSkillData.contains(2) ? *u.szSkillData.find(2) : 0;
  f.window().OnLookVideoBack(1);
  EXPECT_EQ(*u.szSkillData.find(2), props + 2);
  EXPECT_EQ(u.szStarRewardData, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(f.text(16).text, Language::GetLang(8011));
}

TEST(UIStarRewardCon, WithoutAVideoTheButtonWaitsAndAsksAgain) {
  StarFixture f;
  f.sdk->setVideoAvailable(false);
  // Video availability is switched off before opening, so the reached tiers alone do not enable
  // the button.
  f.open(25);
  EXPECT_FALSE(f.canTake());
  EXPECT_EQ(f.text(21).text, Language::GetLang(4010));
  f.sdk->setVideoAvailable(true);
  // Long enough for the open window to look for a video again by itself; nothing is tapped or
  // reopened here.
  f.t.advance(2.1);
  EXPECT_TRUE(f.canTake());
  EXPECT_EQ(f.text(21).text, Language::GetLang(8009));
}

TEST(UIStarRewardCon, TheCountdownTurnsRedInTheLastHour) {
  const struct {
    int seconds;
    bool red;
  } cases[] = {{3601, false}, {3600, true}, {59, true}};
  StarFixture f;
  for (const auto& c : cases) {
    // The limit is inclusive: 3601 seconds stay plain, 3600 turn red. The time itself must appear
    // in either colour.
    const std::string text = UIStarRewardCon::CountdownText(c.seconds);
    EXPECT_EQ(text.find("<color=#ff0000>") != std::string::npos, c.red) << c.seconds;
    EXPECT_NE(text.find(Fun::SecToFullTimeString1(c.seconds)), std::string::npos);
  }
  // In the window: 23:00:00 leaves exactly an hour.
  f.now = DateTime::fromParts(2026, 3, 10, 22, 59, 59, DateTime::Kind::Local);
  f.open(5);
  // From 22:59:59 there is one second to 23:00:00 and 3600 more to midnight, 3601 in all.
  EXPECT_EQ(f.window().nLong, 3601);
  EXPECT_EQ(f.text(16).text, UIStarRewardCon::CountdownText(3601));
  // The test clock and the engine's time move separately: the first decides what is left of the
  // day, the second lets the window's once-a-second refresh run.
  f.now = f.now.addSeconds(1);
  f.t.advance(1.05);
  EXPECT_EQ(f.window().nLong, 3600);
  EXPECT_EQ(f.text(16).text, UIStarRewardCon::CountdownText(3600));
}

TEST(UIStarRewardCon, MidnightStartsANewDayInTheOpenWindow) {
  StarFixture f;
  f.now = DateTime::fromParts(2026, 3, 10, 23, 59, 58, DateTime::Kind::Local);
  // Opens two seconds before midnight with stars won and tier 1 taken, so the reset has something
  // to clear in both fields.
  f.open(25, {1});
  EXPECT_EQ(f.window().nLong, 2);
  f.now = DateTime::fromParts(2026, 3, 11, 0, 0, 1, DateTime::Kind::Local);
  f.t.advance(1.05);
  const UserData& u = f.hero().userData;
  // The window's own refresh starts the new day: stars and taken tiers are cleared and the
  // fixture's row 99 gives way to the day's own row.
  EXPECT_EQ(u.m_nNowDayStarNum, 0);
  EXPECT_TRUE(u.szStarRewardData.empty());
  EXPECT_EQ(u.m_nNowRewardID, 2) << "the second day's row";
  EXPECT_EQ(f.text(15).text, "0");
  EXPECT_FLOAT_EQ(f.fill(), 0);
  EXPECT_FALSE(f.canTake());
  // The clock now stands at 00:00:01, which leaves 86400 - 1 seconds.
  EXPECT_EQ(f.window().nLong, 86399);
}

TEST(UIStarRewardCon, TheRootOpensAndClosesItAndTheBackKeyClosesIt) {
  StarFixture f;
  f.open(0);
  UIWindow& frame = *f.window().gameObject()->GetComponent<UIWindow>();
  ASSERT_TRUE(frame.isShown());
  // The same root call toggles: on a window already shown it closes it.
  UICanvasCon::inst->OpenStarRewardWin(0);
  f.t.advance(0.3);
  EXPECT_FALSE(frame.isShown());
  f.open(0);
  window_test::pressBack(f.t);
  f.t.advance(0.3);
  EXPECT_FALSE(frame.isShown());
  f.open(0);
  // Entry 1 is the window's own close button, the third way out after the root's call and the back
  // key.
  window_test::click(f.t, f.list().Get_GameObj(1));
  f.t.advance(0.3);
  EXPECT_FALSE(frame.isShown());
}
