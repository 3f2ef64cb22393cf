// The result window driven the way the game drives it: wins through the player's bookkeeping,
// losses at the death line, the pause, the revive by video, the add-star draw, and its buttons.
#include "boot/Language.h"
#include "engine/platform/Random.h"
#include "engine/ui/Image.h"
#include "hud/StarEffect.h"
#include "hud/UIAddStarCon.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIStarRewardCon.h"
#include "lobby/UIWindow.h"
#include "lobby/mainUI.h"
#include "services/AnddroidParm.h"
#include "tests/hud/HudFixture.h"
#include "util/Fun.h"

namespace {
struct ResultFixture : HudFixture {
  // Level 1, as the lobby starts it.
  ResultFixture() {
    // Past the frontier where in-level rewards come without a video.
    hero().userData.nowLv = 10;
    EXPECT_TRUE(play.startLevel(1));
    hud().OnCloseGuideEvent();
  }
  int two() { return hud().mapBaseXmlDict->nDoubleStar; }
  int three() { return hud().mapBaseXmlDict->nTriStar; }
  void win(int score) {
    hud().UpdateSorceNum(score);
    g().OnStartResultGame();
  }
  void loseAtTheDeathLine() {
    g().nStartGame = 0;
    hero().GameEnd(1, g().m_nGameModeType, g().m_nGameLevel, {});
  }
  StarEffect* star(int n) {
    return hud()
        .oStartList->transform()
        .Find("star" + std::to_string(n))
        ->gameObject()
        ->GetComponent<StarEffect>();
  }
  int litStars() {
    int lit = 0;
    for (int n = 1; n <= 3; ++n)
      lit += star(n)->bgimg->sprite == Fun::GetSprite("UI/image/gameui/xxing") ? 1 : 0;
    return lit;
  }
  bool shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
  bool active(const Ref<GameObject>& go) { return shown(go) && UIClick::IsInteractable(go.get()); }
};
}  // namespace

TEST(gameBodyUIResult, WinsShowTheBestStarsFlyingInOnlyWhenNew) {
  ResultFixture f;
  gameBodyUI& hud = f.hud();
  f.win(f.two());
  ASSERT_TRUE(f.shown(hud.oResultUI));
  EXPECT_EQ(hud.nOpenType, 0);
  EXPECT_EQ(hud.tNowLevelTxt->text, Language::GetLang(3014, 1));
  EXPECT_EQ(f.litStars(), 0) << "both earned stars fly in";
  EXPECT_FALSE(f.shown(hud.oResultList)) << "the buttons wait for the stars";
  f.t.advance(0.55);
  EXPECT_EQ(f.litStars(), 1) << "star 1 lands after 0.5 s";
  f.t.advance(0.5);
  EXPECT_EQ(f.litStars(), 2) << "star 2 follows 0.5 s later";
  EXPECT_FALSE(f.shown(hud.oResultList));
  f.t.advance(0.5);
  EXPECT_TRUE(f.shown(hud.oResultList)) << "the buttons come 1.5 s after the window";
  EXPECT_TRUE(f.active(hud.cxyxbut)) << "replay while a star is missing";
  EXPECT_TRUE(f.active(hud.xygbut));
  EXPECT_FALSE(f.hero().InGameing()) << "a decided level lets the timed save run";

  // Replay and a lower score: the stored two stars show at once.
  f.click(hud.cxyxbut);
  ASSERT_TRUE(f.t.stepUntil([&] { return f.g().nStartGame == 1; }, 5));
  EXPECT_TRUE(f.hero().InGameing());
  f.win(1);
  EXPECT_EQ(f.litStars(), 2) << "the best, not the run";
  EXPECT_TRUE(f.shown(hud.oResultList));

  // Three stars: only the third flies, and replay is done with.
  f.click(hud.cxyxbut);
  ASSERT_TRUE(f.t.stepUntil([&] { return f.g().nStartGame == 1; }, 5));
  f.win(f.three());
  EXPECT_EQ(f.litStars(), 2);
  f.t.advance(1.1);
  EXPECT_EQ(f.litStars(), 3);
  EXPECT_FALSE(f.active(hud.cxyxbut));
  // Tier 1 of the day's stars is reached: the star window opened by itself; close it.
  UIStarRewardCon& starWindow = *UICanvasCon::inst->uiStarRewardCon;
  f.t.advance(0.3);
  ASSERT_TRUE(starWindow.isShown());
  starWindow.onClose();
  f.t.advance(0.3);

  // Go on after a win leads back to the map.
  f.click(hud.xygbut);
  EXPECT_FALSE(f.shown(hud.oResultUI));
  EXPECT_FALSE(hud.gameObject()->activeSelf());
  EXPECT_TRUE(mainUI::inst->gameObject()->activeSelf());
  EXPECT_EQ(f.g().m_nGameLevel, 0);
}

TEST(gameBodyUIResult, OnTheLastBaseLevelGoOnIsInactive) {
  ResultFixture f;
  const int last = f.play.root().gameDateXml.m_nBaseMaxMap;
  ASSERT_GT(last, 1);
  f.g().nStartGame = 0;
  ASSERT_TRUE(f.play.startLevel(last));
  f.win(1);
  f.t.advance(1.1);
  EXPECT_FALSE(f.active(f.hud().xygbut));
  EXPECT_LT(f.hud().tButText->color.a, 0.1f);
  EXPECT_TRUE(f.active(f.hud().zjmbut));
}

TEST(gameBodyUIResult, ALossOffersTheReviveEveryTimeAndDecliningHoldsTheLevel) {
  ResultFixture f;
  gameBodyUI& hud = f.hud();
  // Rows enough for two revives (three lines each) to leave bricks standing.
  std::string rows;
  for (int row = 0; row < 8; ++row)
    rows += (row ? "|" : "") + std::to_string(row) + "-" + std::to_string(row) + ",6,1,ffffff,99";
  f.g().nStartGame = 0;
  ASSERT_TRUE(f.start(rows));
  for (int loss = 0; loss < 2; ++loss) {
    f.loseAtTheDeathLine();
    ASSERT_TRUE(f.shown(hud.oFuHuo)) << "loss " << loss;
    EXPECT_FALSE(f.shown(hud.zjmbut));
    EXPECT_FALSE(f.shown(hud.cxyxbut));
    // Revived for nothing but a video (here: below the video frontier).
    f.hero().userData.nowLv = 0;
    const int diamonds = f.hero().userData.diamond;
    f.click(hud.oAdsBut);
    EXPECT_FALSE(f.shown(hud.oResultUI));
    EXPECT_EQ(f.g().nStartGame, 1);
    EXPECT_EQ(f.hero().userData.diamond, diamonds);
    f.hero().userData.nowLv = 10;
  }
  f.loseAtTheDeathLine();
  f.click(hud.oNoThanksBut);
  EXPECT_EQ(hud.nOpenType, 4);
  EXPECT_FALSE(f.shown(hud.oFuHuo));
  EXPECT_TRUE(f.shown(hud.zjmbut));
  EXPECT_FALSE(f.active(hud.xygbut)) << "nothing to go on with";
  EXPECT_EQ(f.g().nStartGame, 2);
  f.click(hud.cxyxbut);
  ASSERT_TRUE(f.t.stepUntil([&] { return f.g().nStartGame == 1; }, 5));
  EXPECT_EQ(f.g().m_nGameLevel, 900);
  EXPECT_FALSE(f.shown(hud.oResultUI));
}

TEST(gameBodyUIResult, TheReviveVideoGrantsWhenWatchedOrFailedNotWhenAbandoned) {
  const struct {
    const char* how;
    void (DesktopSdk::*end)();
    bool revived;
  } cases[] = {{"watched", &DesktopSdk::completeVideo, true},
               {"failed", &DesktopSdk::failVideo, true},
               {"abandoned", &DesktopSdk::closeVideoEarly, false}};
  for (const auto& c : cases) {
    ResultFixture f;
    gameBodyUI& hud = f.hud();
    f.sdk->setVideoAvailable(true);
    f.t.step();
    f.loseAtTheDeathLine();
    f.click(hud.oAdsBut);
    EXPECT_FALSE(f.active(hud.oAdsBut)) << c.how << ": pressed once";
    ASSERT_TRUE(f.sdk->isPlayingVideo()) << c.how;
    (f.sdk->*c.end)();
    f.t.step();
    f.t.step();
    EXPECT_EQ(!f.shown(hud.oResultUI), c.revived) << c.how;
    EXPECT_EQ(f.g().nStartGame == 1, c.revived) << c.how;
    EXPECT_TRUE(UIClick::IsInteractable(hud.oAdsBut.get())) << c.how << ": pressable again";
  }
}

// The video's overlays lie over the result window: the back key must not decline the offer
// under them. While the video plays it gives the video up, as the video's close button does;
// while the front waits for a video it does nothing, and the video then plays and revives.
TEST(gameBodyUIResult, TheBackKeyDuringTheReviveVideoLeavesTheOfferUnderIt) {
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready ? "playing" : "waiting for a video");
    ResultFixture f;
    gameBodyUI& hud = f.hud();
    f.sdk->setVideoAvailable(ready);
    f.t.step();
    f.loseAtTheDeathLine();
    f.click(hud.oAdsBut);
    ASSERT_EQ(f.sdk->isPlayingVideo(), ready);
    window_test::pressBack(f.t);
    f.t.step();
    EXPECT_TRUE(f.shown(hud.oFuHuo)) << "the offer stands";
    EXPECT_EQ(hud.nOpenType, 1);
    EXPECT_NE(f.g().nStartGame, 1);
    if (ready) {
      EXPECT_FALSE(f.sdk->isPlayingVideo()) << "given up";
      EXPECT_TRUE(f.active(hud.oAdsBut)) << "pressable again";
      continue;
    }
    EXPECT_TRUE(f.shown(UICanvasCon::inst->AdLoading)) << "still waiting";
    ASSERT_TRUE(f.t.stepUntil([&] { return f.sdk->isPlayingVideo(); }, 6));
    f.sdk->completeVideo();
    f.t.step();
    f.t.step();
    EXPECT_FALSE(f.shown(hud.oResultUI));
    EXPECT_EQ(f.g().nStartGame, 1) << "revived";
  }
}

TEST(gameBodyUIResult, PauseHoldsAndGoOnOrTheBackKeyResumes) {
  ResultFixture f;
  gameBodyUI& hud = f.hud();
  f.g().bMoveEffect = true;
  window_test::pressBack(f.t);
  EXPECT_FALSE(f.shown(hud.oResultUI)) << "no pause while the board moves down";
  f.g().bMoveEffect = false;
  window_test::pressBack(f.t);
  ASSERT_TRUE(f.shown(hud.oResultUI));
  EXPECT_EQ(hud.nOpenType, 2);
  EXPECT_EQ(f.g().nStartGame, 2);
  EXPECT_TRUE(f.active(hud.xygbut));
  EXPECT_TRUE(f.active(hud.cxyxbut));
  EXPECT_TRUE(f.hero().InGameing()) << "a paused level is still being played";
  f.click(hud.xygbut);
  EXPECT_FALSE(f.shown(hud.oResultUI));
  EXPECT_EQ(f.g().nStartGame, 1);
  f.click(hud.paushbut);
  ASSERT_TRUE(f.shown(hud.oResultUI));
  window_test::pressBack(f.t);
  EXPECT_FALSE(f.shown(hud.oResultUI));
  EXPECT_EQ(f.g().nStartGame, 1);
}

TEST(gameBodyUIResult, TheAddStarWindowIsDrawnForHalfOfGroupFour) {
  ResultFixture f;
  gameBodyUI& hud = f.hud();
  UIWindow* window = hud.uiAddStarCon->gameObject()->GetComponent<UIWindow>();
  hud.nNowDoubleStar = 1;
  f.hero().userData.m_nABTest = 0;
  hud.DealyShowResultBut();
  window->HideAtOnce();
  const int group = f.hero().userData.m_nABTest;
  EXPECT_TRUE(group == 3 || group == 4) << "drawn once, at the first two-star result";

  const struct { int group, least, most; } cases[] = {{3, 0, 0}, {4, 70, 130}};
  for (const auto& c : cases) {
    f.hero().userData.m_nABTest = c.group;
    int opened = 0;
    for (int i = 0; i < 200; ++i) {
      hud.nNowDoubleStar = 1;
      hud.DealyShowResultBut();
      opened += hud.nIsOpenAddStar;
      EXPECT_EQ(hud.nIsOpenAddStar == 1, window->isShown());
      window->HideAtOnce();
    }
    EXPECT_GE(opened, c.least) << "group " << c.group;
    EXPECT_LE(opened, c.most) << "group " << c.group;
  }
}

TEST(gameBodyUIResult, TheAddStarVideoMakesTheLevelThreeStars) {
  ResultFixture f;
  gameBodyUI& hud = f.hud();
  f.win(f.two());
  f.t.advance(1.6);
  f.hero().userData.m_nABTest = 4;
  f.sdk->setVideoAvailable(true);
  f.t.step();
  hud.uiAddStarCon->OpenUI(&f.hero());
  f.t.advance(0.3);
  UIGameObjList& list = *hud.uiAddStarCon->gameObject()->GetComponent<UIGameObjList>();
  // The win moved the frontier; put it past the no-video shortcut again.
  f.hero().userData.nowLv = 10;
  f.click(list.Get_GameObj(4));
  ASSERT_TRUE(f.sdk->isPlayingVideo());
  f.sdk->completeVideo();
  f.t.advance(0.8);
  EXPECT_EQ(f.hero().userData.GuanKaDicts[1].score, f.three());
  EXPECT_EQ(f.litStars(), 3);
  EXPECT_FALSE(UIClick::IsInteractable(hud.cxyxbut.get()));
  // Later results count the level as three stars.
  f.click(hud.zjmbut);
  EXPECT_TRUE(mainUI::inst->gameObject()->activeSelf());
  ASSERT_TRUE(f.play.startLevel(1));
  f.win(10);
  EXPECT_EQ(f.litStars(), 3);
}

// A first start's tiers need 3, 6 and 9 stars. The star button counts the win's stars up as they
// land (never past the last tier), then shows the claim when a tier is reached, the progress
// towards the next tier when none is, or that today's rewards are all taken.
TEST(gameBodyUIResult, TheStarButtonShowsTodaysTiersAfterAWin) {
  struct Case {
    const char* name;
    int before;
    std::vector<int> claimed;
    int stars;
    int counted;  // today's stars afterwards
    int claim;    // the claim label's text id, 0 when the progress shows
    const char* next;
  };
  const Case cases[] = {
      {"a first two-star win", 0, {}, 2, 2, 0, "/3"},
      {"a first three-star win reaches tier 1", 0, {}, 3, 3, 9007, ""},
      {"counted past the next tier", 2, {}, 3, 5, 9007, ""},
      {"tier 2 reached after tier 1 was taken", 5, {1}, 3, 8, 9007, ""},
      {"short of tier 3", 4, {1, 2}, 2, 6, 0, "/9"},
      {"capped at tier 3", 8, {1, 2}, 3, 9, 9007, ""},
      {"everything taken today", 9, {1, 2, 3}, 3, 9, 1009, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultFixture f;
    gameBodyUI& hud = f.hud();
    UserData& u = f.hero().userData;
    f.hero().CheckStarReward();
    ASSERT_EQ(u.m_nNowRewardID, 1);
    u.m_nNowDayStarNum = c.before;
    u.szStarRewardData = c.claimed;
    f.win(c.stars == 3 ? f.three() : f.two());
    // The stars land every 0.5 s and each one pops the count; the buttons follow 0.5 s later.
    f.t.advance(c.stars * 0.5 + 0.3);
    if (c.claim != 1009) {
      EXPECT_EQ(hud.tToDayNowJinDu->text, std::to_string(c.counted));
    }
    f.t.advance(0.3);
    ASSERT_TRUE(f.shown(hud.oResultList));
    EXPECT_EQ(u.m_nNowDayStarNum, c.counted);
    EXPECT_EQ(u.szStarRewardData, c.claimed) << "a win claims nothing";
    EXPECT_EQ(f.shown(hud.tToDayDjlq->gameObject()), c.claim != 0);
    EXPECT_EQ(f.shown(hud.oJdObj), c.claim == 0);
    EXPECT_EQ(f.shown(hud.oToDayEffect), c.claim == 9007) << "the glow marks a reward to take";
    if (c.claim) {
      EXPECT_EQ(hud.tToDayDjlq->text, Language::GetLang(c.claim));
    }
    if (!c.claim) {
      EXPECT_EQ(hud.tToDayJinDu->text, c.next);
    }
  }
}

// Whatever opens the window, a count of today's stars that reached the next tier's need shows
// the claim, never "4 /3"; short of it the count and the need show. Watched frame by frame, the
// win's stars counting up included.
TEST(gameBodyUIResult, TheStarButtonNeverShowsACountPastTheNeedItNames) {
  enum How { Win2, Pause, Loss, Declined };
  struct Case {
    const char* name;
    How how;
    int before;
    std::vector<int> claimed;
    bool claim;  // at the end
  };
  const Case cases[] = {
      {"paused with tier 1 reached", Pause, 4, {}, true},
      {"paused short of tier 1", Pause, 2, {}, false},
      {"the revive offer with tier 2 reached", Loss, 7, {1}, true},
      {"declined, short of tier 3", Declined, 7, {1, 2}, false},
      {"a win counts up past tier 1", Win2, 2, {}, true},
      {"a win after tier 1 was reached", Win2, 4, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResultFixture f;
    gameBodyUI& hud = f.hud();
    UserData& u = f.hero().userData;
    f.hero().CheckStarReward();
    u.m_nNowDayStarNum = c.before;
    u.szStarRewardData = c.claimed;
    u.m_nFristAutoOpenStarWin = 1;
    if (c.how == Win2) f.win(f.two());
    if (c.how == Pause) window_test::pressBack(f.t);
    if (c.how == Loss || c.how == Declined) f.loseAtTheDeathLine();
    if (c.how == Declined) f.click(hud.oNoThanksBut);
    ASSERT_TRUE(f.shown(hud.oResultUI));
    for (int frame = 0; frame < 150; ++frame) {
      f.t.step();
      if (!f.shown(hud.oJdObj)) continue;
      const int counted = std::stoi(hud.tToDayNowJinDu->text);
      const int need = std::stoi(hud.tToDayJinDu->text.substr(1));
      ASSERT_LE(counted, need) << "frame " << frame;
    }
    EXPECT_EQ(f.shown(hud.tToDayDjlq->gameObject()), c.claim);
    EXPECT_NE(f.shown(hud.oJdObj), c.claim);
    if (c.claim) {
      EXPECT_EQ(hud.tToDayDjlq->text, Language::GetLang(9007));
    }
  }
}

// Right after the free-diamonds video no next one is ready; the result keeps checking while it
// shows, so the button comes back without going on playing.
TEST(gameBodyUIResult, TheFreeDiamondsButtonComesBackWhenTheNextVideoIsReady) {
  ResultFixture f;
  gameBodyUI& hud = f.hud();
  f.t.advance(1.2);
  ASSERT_TRUE(f.sdk->hasRewardVideo());
  f.g().nStartGame = 0;  // as the winning volley leaves it
  f.win(1);
  f.t.advance(0.3);
  ASSERT_TRUE(f.active(hud.bFreeVideoBut));
  const int diamonds = f.hero().userData.diamond;
  f.click(hud.bFreeVideoBut);
  ASSERT_TRUE(f.sdk->isPlayingVideo());
  f.sdk->completeVideo();
  f.t.step();
  f.t.step();
  EXPECT_GT(f.hero().userData.diamond, diamonds);
  EXPECT_TRUE(f.shown(hud.tZbzTxt)) << "no next video yet";
  EXPECT_FALSE(f.active(hud.bFreeVideoBut));
  f.t.advance(3.5);
  EXPECT_NE(f.g().nStartGame, 1);
  EXPECT_FALSE(f.shown(hud.tZbzTxt));
  EXPECT_TRUE(f.active(hud.bFreeVideoBut)) << "the next video is ready";
}

// The star reward window opens by itself the first time a tier can be claimed, once for the
// record; afterwards the star button opens it.
TEST(gameBodyUIResult, TheStarWindowOpensByItselfOnceThenFromTheStarButton) {
  ResultFixture f;
  gameBodyUI& hud = f.hud();
  UIStarRewardCon& window = *UICanvasCon::inst->uiStarRewardCon;
  f.win(f.three());
  f.t.advance(2.6);
  ASSERT_TRUE(window.isShown()) << "tier 1 reached for the first time";
  EXPECT_EQ(f.hero().userData.m_nFristAutoOpenStarWin, 1);
  window.onClose();
  f.t.advance(0.3);
  EXPECT_FALSE(window.isShown());

  // A second reachable tier on a later result: the button glows, the window stays shut.
  f.hero().AddStarNum(3);
  hud.CheckToDayStarEffect();
  f.t.advance(0.3);
  EXPECT_FALSE(window.isShown());
  EXPECT_TRUE(f.shown(hud.oToDayEffect));
  f.click(hud.bToDayBut);
  f.t.advance(0.3);
  EXPECT_TRUE(window.isShown());
}
