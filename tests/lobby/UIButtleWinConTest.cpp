// The skin window: the showcase flies while it shows, buying and using from it, and the try-out
// video.
#include "boot/Language.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "lobby/OneButtleShowCon.h"
#include "lobby/UIButtleWinCon.h"
#include "lobby/UIStore.h"
#include "services/RewardVideoStandIn.h"
#include "tests/lobby/SkinsFixture.h"

namespace {
// Null when the stage has no child of that name or the child has no Camera, so callers must check
// before using it.
Camera* showcaseCamera(SkinsFixture& f) {
  Transform* found = f.g().oSenceStage->transform().Find("sencecamera");
  return found ? found->gameObject()->GetComponent<Camera>() : nullptr;
}
}  // namespace

// Goes the whole way from a list row to the window and back, checking that the balls, the board
// camera and the window's picture start and stop together.
TEST(UIButtleWinCon, TheShowcaseFliesOnlyWhileTheWindowShows) {
  SkinsFixture f;
  f.player({0}, 0);
  f.openList();
  OneButtleCon* row = f.row(4);
  ASSERT_NE(row, nullptr);
  f.click(row->bLookBut);
  UIButtleWinCon& window = f.window();
  ASSERT_TRUE(window.isShown());
  EXPECT_EQ(window.sOpenType, "buttlewin");
  // The balls are not expected at once, so the test steps until all five exist.
  ASSERT_TRUE(f.t.stepUntil([&] { return f.showcaseBalls() == 5; }, 5));
  EXPECT_EQ(f.g().nCreateButtleID, 4);
  Camera* camera = showcaseCamera(f);
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->isActiveAndEnabled()) << "the camera films the board for the window";
  // The window's picture and the camera must share one texture, otherwise the window would not
  // show what the camera films.
  EXPECT_EQ(window.Rawimg->texture, camera->targetTexture);
  const Vector3 before = f.g().oSenceButtleList->children()[0]->transform().position();
  f.t.advance(1);
  // The count is checked again before taking child 0, which would not exist if the showcase had
  // been cleared meanwhile.
  ASSERT_EQ(f.showcaseBalls(), 5u);
  EXPECT_NE(f.g().oSenceButtleList->children()[0]->transform().position(), before);

  // No time passes between this click and the next check, so the closing has only just begun.
  f.clickControl(*window.UIGameObj, 1);
  EXPECT_EQ(f.showcaseBalls(), 5u) << "still flying while the window shrinks";
  f.t.advance(0.3);
  EXPECT_FALSE(window.isShown());
  EXPECT_EQ(f.showcaseBalls(), 0u);
  EXPECT_TRUE(f.g().ButtleItemList->children().empty());
  // The camera object is switched off rather than destroyed, which is why the pointer taken
  // earlier can still be used here.
  EXPECT_FALSE(camera->gameObject()->activeSelf());
  EXPECT_TRUE(f.list().isShown()) << "back on the list";
  // The extra second gives a creation still pending from before the close time to show itself.
  f.t.advance(1);
  EXPECT_EQ(f.showcaseBalls(), 0u) << "no rebuild after closing";
}

TEST(UIButtleWinCon, BuysWithEnoughDiamondsElseClosesForTheShop) {
  // The two amounts sit on either side of the price of 200: 200 - 200 leaves 0, while 199 buys
  // nothing and stays 199.
  const struct {
    const char* what;
    int diamonds;
    bool bought;
  } cases[] = {{"enough", 200, true}, {"too few", 199, false}};
  for (const auto& c : cases) {
    SkinsFixture f;
    f.player({0}, 0, c.diamonds);
    f.openWindow(4);
    UIButtleWinCon& window = f.window();
    EXPECT_EQ(window.tPrice->text, "200") << c.what;
    EXPECT_TRUE(window.oBuy->activeSelf()) << c.what;
    EXPECT_TRUE(window.bAdsBut->activeSelf()) << c.what << ": not owned, so it can be tried";
    f.click(window.bLqBut);
    // The window has to finish closing before isShown() can be false.
    f.t.advance(0.3);
    EXPECT_EQ(f.owns(4), c.bought) << c.what;
    EXPECT_EQ(f.hero().userData.nowButtleId == 4, c.bought) << c.what;
    EXPECT_EQ(f.hero().userData.diamond, c.bought ? 0 : c.diamonds) << c.what;
    EXPECT_FALSE(window.isShown()) << c.what;
    EXPECT_EQ(UIStore::inst->isShown(), !c.bought) << c.what << ": too few open the shop";
  }
}

TEST(UIButtleWinCon, OwnedSkinsAreUsedFromTheWindowAndTheOneInUseIsDone) {
  SkinsFixture f;
  // Skin 0 is in use and skin 4 is merely owned, so one record serves both button states.
  f.player({0, 4}, 0);
  f.openWindow(0);
  UIButtleWinCon& window = f.window();
  EXPECT_FALSE(window.bAdsBut->activeSelf());
  EXPECT_EQ(window.tUsetxt->text, Language::GetLang(10024));
  EXPECT_FALSE(UIClick::IsInteractable(window.bLqBut.get())) << "already in use";
  window.onUIClose();
  // The first closing must end before the same window is opened for another skin.
  f.t.advance(0.3);
  f.openWindow(4);
  EXPECT_EQ(window.tUsetxt->text, Language::GetLang(10025));
  f.click(window.bLqBut);
  EXPECT_EQ(f.hero().userData.nowButtleId, 4);
  f.t.advance(0.3);
  EXPECT_FALSE(window.isShown()) << "putting a skin in use closes its window";
}

TEST(UIButtleWinCon, TheTryOutVideoPutsTheSkinInUseForALevelOnlyWhenWatched) {
  const struct {
    const char* how;
    void (DesktopSdk::*end)();
    bool tried;
  } cases[] = {{"watched", &DesktopSdk::completeVideo, true},
               {"given up", &DesktopSdk::closeVideoEarly, false},
               {"failed", &DesktopSdk::failVideo, false}};
  for (const auto& c : cases) {
    SkinsFixture f;
    // With automatic loading off, setVideoAvailable() decides whether there is a video to play.
    RewardVideoStandIn::inst->bAutoLoad = false;
    f.player({0}, 0);
    f.sdk->setVideoAvailable(true);
    // The video is made available and a step taken before the window opens, so its button is
    // enabled from the start.
    f.t.step();
    f.openWindow(6);
    UIButtleWinCon& window = f.window();
    ASSERT_TRUE(UIClick::IsInteractable(window.bAdsBut.get())) << c.how;
    EXPECT_EQ(window.tAdsText->text, Language::GetLang(10044)) << c.how;
    f.click(window.bAdsBut);
    // The button is blocked while the video plays, so a second press cannot ask for another one.
    EXPECT_FALSE(UIClick::IsInteractable(window.bAdsBut.get())) << c.how << ": pressed once";
    ASSERT_TRUE(f.sdk->isPlayingVideo()) << c.how;
    (f.sdk->*c.end)();
    f.t.advance(0.3);
    EXPECT_EQ(f.hero().userData.nowButtleId, c.tried ? 6 : 0) << c.how;
    EXPECT_FALSE(f.owns(6)) << c.how << ": a trial does not give the skin";
    // A trial remembers the skin it replaced, here 0, so that it can be put back later. With no
    // trial the field stays -1, which is distinct from skin 0.
    EXPECT_EQ(f.hero().userData.nOldUseButtleId, c.tried ? 0 : -1) << c.how;
    EXPECT_FALSE(window.isShown()) << c.how << ": the window closes either way";
    // The block set by the press must be lifted after all three endings, or the window could not
    // offer a video again.
    EXPECT_TRUE(UIClick::IsInteractable(window.bAdsBut.get())) << c.how;
  }
}

TEST(UIButtleWinCon, WithoutAVideoTheTryButtonIsDimmedAndLooksAgainEveryTwoSeconds) {
  SkinsFixture f;
  RewardVideoStandIn::inst->bAutoLoad = false;
  f.player({0}, 0);
  f.openWindow(6);
  UIButtleWinCon& window = f.window();
  EXPECT_FALSE(UIClick::IsInteractable(window.bAdsBut.get()));
  EXPECT_EQ(window.tAdsText->text, Language::GetLang(5007));
  EXPECT_FLOAT_EQ(window.tAdsText->color.a, 0.2f);
  f.sdk->setVideoAvailable(true);
  // With the 0.3 spent in openWindow() this makes 1.8 seconds since the opening, just short of the
  // two-second look. The next 0.6 brings it to 2.4, past that look.
  f.t.advance(1.5);
  EXPECT_FALSE(UIClick::IsInteractable(window.bAdsBut.get())) << "not looked again yet";
  f.t.advance(0.6);
  EXPECT_TRUE(UIClick::IsInteractable(window.bAdsBut.get()));
  EXPECT_EQ(window.tAdsText->text, Language::GetLang(10044));
  EXPECT_FLOAT_EQ(window.tAdsText->color.a, 1.0f);
}

// A skin the player puts in use or buys while another is on trial is their choice: leaving the
// level does not take it back for the skin used before the trial.
TEST(UIButtleWinCon, ASkinChosenDuringATrialStaysWhenTheLevelEnds) {
  const struct {
    const char* how;
    int chosen;
  } cases[] = {{"an owned one put in use", 1}, {"one bought", 4}};
  for (const auto& c : cases) {
    SkinsFixture f;
    RewardVideoStandIn::inst->bAutoLoad = false;
    // The record allows both choices: skin 1 is already owned, and 200 diamonds pay for skin 4.
    f.player({0, 1}, 0, 200);
    f.sdk->setVideoAvailable(true);
    f.t.step();
    f.openWindow(6);
    f.click(f.window().bAdsBut);
    f.sdk->completeVideo();
    f.t.advance(0.3);
    // Without a running trial the rest of the test would prove nothing, so it stops here.
    ASSERT_EQ(f.hero().userData.nowButtleId, 6) << c.how << ": on trial";
    f.openList();
    OneButtleCon* row = f.row(c.chosen);
    ASSERT_NE(row, nullptr) << c.how;
    f.click(row->bBuyBut);
    ASSERT_EQ(f.hero().userData.nowButtleId, c.chosen) << c.how;
    f.list().onUIClose();
    f.t.advance(0.3);

    ASSERT_TRUE(f.start("0-0,1,1,ffffff,99")) << c.how;
    f.hud().OnCallBackMainui();
    // Skin 0 was in use before the trial. Had the trial still been on record, leaving the level
    // would bring back 0 instead of the chosen skin.
    EXPECT_EQ(f.hero().userData.nowButtleId, c.chosen) << c.how;
    EXPECT_EQ(f.hero().userData.nNowTryButtleId, -1) << c.how << ": no trial left to end";
    EXPECT_EQ(f.hero().userData.nOldUseButtleId, -1) << c.how;
  }
}
