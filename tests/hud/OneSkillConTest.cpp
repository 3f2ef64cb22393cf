// The skills bar's buttons: their states from the player's record, what a tap does in each, and
// the cooldowns.
#include "boot/Language.h"
#include "engine/ui/Text.h"
#include "hud/OneSkillCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIStore.h"
#include "tests/hud/HudFixture.h"

namespace {
// Runs the skills bar inside a booted game. The tests edit the player's record first and then
// start a level, so the buttons they read belong to a level that began with that record.
struct SkillsFixture : HudFixture {
  OneSkillCon* skill(int id) { return hud().szAllSkillCon[id].get(); }
  /// Starts `level` with the record set up by `setUp` first.
  void startLevel(int level) {
    g().nStartGame = 0;
    ASSERT_TRUE(play.startLevel(level));
    // Entering a prop's unlock level opens its tutorial, so the guide is closed before a test
    // reads or taps the buttons.
    hud().OnCloseGuideEvent();
  }
  // Writes 2, the mark of a passed level; a level that was only reached holds 1, as level 1 does
  // in the table test.
  void pass(int level) { hero().userData.mapLuckDict[level] = 2; }
  /// A board of strong bricks, which the props do not clear.
  void startStrongBoard() {
    g().nStartGame = 0;
    // Three bricks of value 99: row 0 at columns 1 and 11, and row 1 at column 6.
    ASSERT_TRUE(start("0-0,1,1,ffffff,99#0,11,1,ffffff,99#1,6,1,ffffff,99"));
  }
};
}  // namespace

// Runs prop 2 through a table of records. With no props left, enough diamonds give state 4 even
// while the video is unused; a poor player gets 3 until the day's video is used, then 4 as well.
TEST(OneSkillCon, StatesFollowTheUnlockLevelTheCountTheDiamondsAndTodaysVideo) {
  SkillsFixture f;
  const daojuXML& prop2 = *f.play.root().dapjuXmlDict.find(2);
  const int unlock = prop2.nLockLv;
  // The table uses level 1 as a level other than the unlock level, so the two must differ.
  ASSERT_GT(unlock, 1);
  UserData& record = f.hero().userData;
  const struct {
    const char* what;
    bool passed;
    int count;  // -1: no count key
    int diamonds;
    bool videoUsed;
    int level;
    int state;
  } cases[] = {
      {"on its unlock level, not passed", false, -1, 0, false, unlock, 1},
      {"elsewhere without a key", false, -1, 0, false, 1, 0},
      {"a key but not passed", false, 3, 0, false, 1, 0},
      {"owned", true, 2, 0, false, 1, 2},
      {"none, poor, video unused", true, 0, 0, false, 1, 3},
      {"none, poor, video used", true, 0, 0, true, 1, 4},
      {"none, rich", true, 0, prop2.nPrice1, false, 1, 4},
  };
  for (const auto& c : cases) {
    // One fixture serves all the cases, so each field is rebuilt here; otherwise a pass or a count
    // from the case before would leak in.
    record.mapLuckDict = {};
    record.mapLuckDict[1] = 1;
    if (c.passed) f.pass(unlock);
    record.szSkillData = {};
    // A missing key and a stored 0 are different inputs: -1 leaves the key out, 0 writes it.
    if (c.count >= 0) record.szSkillData[2] = c.count;
    record.diamond = c.diamonds;
    record.szDayVideoItem = c.videoUsed ? std::vector<int>{2} : std::vector<int>{};
    // Stamped with the present time so that the list of used videos counts as today's.
    record.nDayVideoItemTime = DateTime::Now();
    f.startLevel(c.level);
    OneSkillCon* s = f.skill(2);
    ASSERT_NE(s, nullptr) << c.what;
    EXPECT_EQ(s->GetSkillStart(), c.state) << c.what;
    if (c.state == 1) {
      EXPECT_EQ(s->addbulletnum->text, "<size=60>∞</size>");
    }
    if (c.state == 2) {
      EXPECT_EQ(s->addbulletnum->text, "x 2");
    }
    EXPECT_EQ(s->oFree->activeSelf(), c.state == 3) << c.what;
    EXPECT_EQ(s->UnaddbulletImage->activeSelf(), c.state == 0) << c.what;
  }
}

TEST(OneSkillCon, TapsUseSpendBuyOrExplain) {
  SkillsFixture f;
  UserData& record = f.hero().userData;
  record.nowLv = 0;  // videos are granted at once below the frontier
  const daojuXML& prop1 = *f.play.root().dapjuXmlDict.find(1);
  f.pass(prop1.nLockLv);
  record.szSkillData[1] = 0;
  // Exactly one price, so a single purchase must bring the balance to 0.
  record.diamond = prop1.nPrice1;
  f.startStrongBoard();
  OneSkillCon* quake = f.skill(1);
  f.click(quake->gameObject());
  EXPECT_EQ(record.diamond, 0) << "bought for its price";
  EXPECT_EQ(record.szSkillData[1], 0) << "and used at once";
  EXPECT_FALSE(quake->interactable()) << "under its cooldown";
  // 0.9 s falls short of the 1 s cooldown; the 0.2 s below brings the total to 1.1 s.
  f.t.advance(0.9);
  EXPECT_FALSE(quake->interactable());
  f.t.advance(0.2);
  EXPECT_TRUE(quake->interactable()) << "usable again 1 s later in the same turn";

  // Poor: the free video once a day, then the price, then a message.
  f.click(quake->gameObject());
  EXPECT_EQ(record.szDayVideoItem, std::vector<int>{1});
  // Waits out the cooldown that the video's use started, so that the next tap is judged by state 4
  // and not swallowed.
  f.t.advance(1.1);
  EXPECT_EQ(quake->GetSkillStart(), 4);
  const int countBefore = record.szSkillData[1];
  f.click(quake->gameObject());
  ASSERT_TRUE(UIStore::inst->isShown()) << "too few diamonds open the shop";
  EXPECT_EQ(f.g().nStartGame, 2) << "the level waits behind it";
  EXPECT_EQ(record.szSkillData[1], countBefore) << "nothing bought or used";
  f.t.advance(0.3);
  UIStore::inst->onClose();
  f.t.advance(0.3);
  EXPECT_FALSE(UIStore::inst->isShown());
  EXPECT_EQ(f.g().nStartGame, 1) << "closing the shop gives the level back";

  // A locked prop names its unlock level.
  OneSkillCon* iron = f.skill(5);
  const daojuXML& prop5 = *f.play.root().dapjuXmlDict.find(5);
  f.click(iron->gameObject());
  EXPECT_EQ(f.lastMessage(), Language::GetLang(1006, prop5.nLockLv));

  // Extra balls wait for the turn's end.
  const daojuXML& prop2 = *f.play.root().dapjuXmlDict.find(2);
  f.pass(prop2.nLockLv);
  record.szSkillData[2] = 2;
  f.startStrongBoard();
  OneSkillCon* balls = f.skill(2);
  f.click(balls->gameObject());
  EXPECT_EQ(record.szSkillData[2], 1);
  // Longer than the 1 s that freed prop 1, which shows that time alone does not free this one.
  f.t.advance(1.5);
  EXPECT_FALSE(balls->interactable());
  // Stands in for the end of the turn, since no volley is fired here.
  f.hud().OnChangeButStat(true);
  EXPECT_TRUE(balls->interactable());
}

// Prop 1 is unlocked and owned, so only the rainbow level can be the reason for the refusal.
TEST(OneSkillCon, ARainbowLevelRefusesEveryUnlockedProp) {
  SkillsFixture f;
  const daojuXML& prop1 = *f.play.root().dapjuXmlDict.find(1);
  f.pass(prop1.nLockLv);
  f.hero().userData.szSkillData[1] = 3;
  f.startLevel(10);
  ASSERT_TRUE(f.g().IsRainbowLevel());
  ASSERT_TRUE(f.t.stepUntil([&] { return f.g().nStartGame == 1; }, 5));
  f.hud().OnCloseGuideEvent();
  f.click(f.skill(1)->gameObject());
  EXPECT_EQ(f.lastMessage(), Language::GetLang(7003));
  // The refusal comes before any spending, so the count stays at 3.
  EXPECT_EQ(f.hero().userData.szSkillData[1], 3);
}
