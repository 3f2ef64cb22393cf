// The shop in a booted game: its rows, the quantity limits, the confirmed buy, the free-diamond
// videos, and the shop as the way out of an undo the player cannot pay.
#include "boot/Language.h"
#include "engine/ui/Text.h"
#include "gameplay/AddItemEffectCon.h"
#include "hud/OneSkillCon.h"
#include "lobby/ButtonEvent.h"
#include "lobby/OneStoreItem.h"
#include "lobby/UIButtleWinCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIStore.h"
#include "lobby/UIYesNo.h"
#include "lobby/mainUI.h"
#include "tests/hud/HudFixture.h"

namespace {
constexpr int kNo = 2, kOk = 4;  // the confirmation window's buttons

// Adds shop helpers to the booted HUD game. References such as `shop()` and `confirm()` are looked
// up at each call, while rows are found by name under the list, so the shop must have been opened
// before a row is used.
struct ShopFixture : HudFixture {
  UIStore& shop() { return *UIStore::inst; }
  UIYesNo& confirm() { return *UICanvasCon::inst->uiYesno; }
  UIGameObjList& list(Component& c) { return *c.gameObject()->GetComponent<UIGameObjList>(); }
  UserData& record() { return hero().userData; }
  // Dereferences the lookup, so the id must be in the prop table.
  const daojuXML& prop(int id) { return *play.root().dapjuXmlDict.find(id); }
  /// Props 1 and 2 unlocked (none owned), the others locked and not owned.
  void unlockFirstTwo() {
    // Cleared first, so that no prop from the booted record counts as owned; only ids 1 and 2 get
    // an entry, with 0 pieces.
    record().szSkillData.clear();
    for (int id : {1, 2}) {
      // A prop is sold once the level in its nLockLv has a result in mapLuckDict; the value 2
      // marks that level as passed.
      record().mapLuckDict[prop(id).nLockLv] = 2;
      record().szSkillData[id] = 0;
    }
  }
  void open() {
    // The call toggles the shop, so open() must be used only while it is closed. The 0.3 s let the
    // opening animation finish.
    UICanvasCon::inst->OnStroeUI();
    t.advance(0.3);
  }
  OneStoreItem* row(int id) {
    // Rows are named after their prop id. A prop that has no row gives null, which the first test
    // relies on for a prop that is not sold.
    Transform* found = shop().oListContent->transform().Find(std::to_string(id));
    return found ? found->gameObject()->GetComponent<OneStoreItem>() : nullptr;
  }
  void clickRow(OneStoreItem& r, int entry) { window_test::clickControl(t, list(r), entry); }
  void clickShop(int entry) { window_test::clickControl(t, list(shop()), entry); }
  /// Holds the pointer on `go` for `seconds`, then lets go.
  void hold(GameObject* go, double seconds) {
    t.step();
    // The position is read once and used for both events, so the pointer goes up where it went
    // down even if the layout moves meanwhile.
    const Vector2 at = RectTransform::Of(go)->screenPosition();
    t.platform().pointerDown(at);
    t.advance(seconds);
    t.platform().pointerUp(at);
    t.step();
  }
};
}  // namespace

TEST(UIStore, OpensOnThePropsWithARowForEachPropSold) {
  ShopFixture f;
  // A copy of prop 1 under an unused id, different only in its unlock level, so a missing row can
  // come from nothing else. It goes into the table before the shop is opened.
  daojuXML gift = f.prop(1);
  gift.id = 9;
  gift.nLockLv = 0;  // never sold
  f.play.root().dapjuXmlDict.set(9, gift);
  f.unlockFirstTwo();
  f.record().szSkillData[1] = 4;
  f.record().szSkillData[3] = 1;  // owned, but its unlock level is not passed
  f.record().diamond = 75;
  f.open();
  UIStore& shop = f.shop();
  ASSERT_TRUE(shop.isShown());
  EXPECT_EQ(shop.tDiamondNum->text, "75");
  EXPECT_TRUE(shop.tab_daoju_1->activeSelf());
  EXPECT_EQ(f.row(9), nullptr) << "a prop with no unlock level is not sold";

  const struct {
    int id;
    bool sold;
    const char* owned;
  } rows[] = {{1, true, "4"}, {2, true, "0"}, {3, false, "1"}, {5, false, "0"}};
  // Props 1 and 2 are sold and show their price; 3 and 5 show the level that unlocks them instead.
  // The owned count appears either way, so prop 3 reads "1" though it cannot be bought.
  for (const auto& c : rows) {
    OneStoreItem* r = f.row(c.id);
    ASSERT_NE(r, nullptr) << c.id;
    EXPECT_EQ(r->tName->text, Language::GetLang(Language::TextId(f.prop(c.id).sName)));
    EXPECT_EQ(r->tOwned->text, c.owned) << c.id;
    EXPECT_EQ(UIClick::IsInteractable(r->bBuy.get()), c.sold) << c.id;
    EXPECT_EQ(r->oPriceGroup->activeSelf(), c.sold) << c.id;
    // A sold row leaves the lock text empty; a locked one names its nLockLv.
    EXPECT_EQ(r->tLock->text, c.sold ? "" : Language::GetLang(4023, f.prop(c.id).nLockLv));
    if (c.sold) {
      EXPECT_EQ(r->tPrice->text, std::to_string(f.prop(c.id).nPrice));
    }
  }

  // A locked row takes no buy; the root's shop call closes an open shop, the back key too.
  f.clickRow(*f.row(3), OneStoreItem::kBuy);
  EXPECT_FALSE(f.confirm().gameObject()->activeSelf());
  UICanvasCon::inst->OnStroeUI();
  f.t.advance(0.3);
  EXPECT_FALSE(shop.isShown());
  RectTransform* content = RectTransform::Of(shop.oListContent.get());
  // Scrolled away by hand while the shop is closed, so the zero below proves that opening resets
  // the position.
  content->setAnchoredPosition(Vector2(0, 300));
  f.open();
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0) << "opens scrolled to the top";
  window_test::pressBack(f.t);
  f.t.advance(0.3);
  EXPECT_FALSE(shop.isShown());
}

TEST(UIStore, TheQuantityStaysBetweenOneAndWhatTheDiamondsPay) {
  const struct {
    int diamonds, taps, quantity;
  } cases[] = {{100, 2, 3}, {100, 5, 3}, {29, 3, 1}, {0, 1, 1}};
  // The quantity starts at 1 and is capped at diamonds / 30, but not below 1. With 100 diamonds
  // two taps give 3, and five taps still give 3 because a fourth piece would cost 120. With 29 or
  // 0 diamonds nothing can be paid, yet the quantity stays 1 and the price shows 30.
  for (const auto& c : cases) {
    ShopFixture f;
    f.unlockFirstTwo();
    f.record().diamond = c.diamonds;
    f.open();
    OneStoreItem& r = *f.row(1);  // 30 diamonds a piece
    ASSERT_EQ(f.prop(1).nPrice, 30);
    for (int i = 0; i < c.taps; ++i) f.clickRow(r, OneStoreItem::kAdd);
    EXPECT_EQ(r.Quantity(), c.quantity) << c.diamonds << " " << c.taps;
    EXPECT_EQ(r.tPrice->text, std::to_string(30 * c.quantity)) << "the total price";
  }

  ShopFixture f;
  f.unlockFirstTwo();
  f.record().diamond = 100;
  f.open();
  OneStoreItem& r = *f.row(1);
  f.hold(r.bAdd.get(), 1);
  EXPECT_EQ(r.Quantity(), 3) << "holding plus stops at what 100 diamonds pay";
  // Reaching the cap ends the repeat by itself, so IsStart must already be false.
  EXPECT_FALSE(r.bAdd->GetComponent<ButtonEvent>()->IsStart) << "and its repeat stopped";
  // Starting from 3, the press takes it to 2 and the one repeat within 0.15 s to 1.
  f.hold(r.bSub.get(), 0.15);
  EXPECT_EQ(r.Quantity(), 1) << "a press and one repeat step down twice";
  f.hold(r.bSub.get(), 1);
  EXPECT_EQ(r.Quantity(), 1) << "never below 1";
}

TEST(UIStore, ABuyIsConfirmedThenPaidOnceOrRefusedWithAWarning) {
  ShopFixture f;
  f.unlockFirstTwo();
  f.record().diamond = 100;
  f.record().szSkillData[1] = 1;
  f.open();
  OneStoreItem& r = *f.row(1);
  const std::string name = Language::GetLang(Language::TextId(f.prop(1).sName));
  // One tap raises the quantity to 2, so the confirmation must name 2 pieces for 2 * 30 = 60
  // diamonds.
  f.clickRow(r, OneStoreItem::kAdd);
  f.clickRow(r, OneStoreItem::kBuy);
  UIYesNo& box = f.confirm();
  ASSERT_TRUE(box.gameObject()->activeSelf());
  EXPECT_EQ(box.tTitleName->text, Language::GetLang(4019));
  EXPECT_EQ(box.tText->text, Language::GetLang(4022, 60, 2, name));
  EXPECT_EQ(box.tMsg->text, "");

  // Cancel buys nothing.
  window_test::clickControl(f.t, f.list(box), kNo);
  EXPECT_FALSE(box.gameObject()->activeSelf());
  EXPECT_EQ(f.record().diamond, 100);

  // The cancel kept the chosen quantity of 2, so this buy still costs 60.
  f.clickRow(r, OneStoreItem::kBuy);
  window_test::clickControl(f.t, f.list(box), kOk);
  EXPECT_FALSE(box.gameObject()->activeSelf()) << "done: the confirmation closes";
  // 100 - 60 = 40 diamonds, and the one piece owned before becomes 1 + 2 = 3.
  EXPECT_EQ(f.record().diamond, 40);
  EXPECT_EQ(f.record().szSkillData[1], 3);
  EXPECT_EQ(r.tOwned->text, "3");
  // A completed buy puts the row back to one piece and its single price, ready for the next.
  EXPECT_EQ(r.Quantity(), 1);
  EXPECT_EQ(r.tPrice->text, "30");
  EXPECT_EQ(f.shop().tDiamondNum->text, "40") << "the open shop shows the new balance";

  // One piece costs more than what is left: the window stays open with the warning.
  f.record().diamond = 10;
  // With 10 diamonds not even one piece can be paid, so plus does nothing, but the buy button
  // still opens the confirmation; the balance is checked on OK.
  f.clickRow(r, OneStoreItem::kAdd);
  EXPECT_EQ(r.Quantity(), 1);
  f.clickRow(r, OneStoreItem::kBuy);
  window_test::clickControl(f.t, f.list(box), kOk);
  EXPECT_TRUE(box.gameObject()->activeSelf());
  EXPECT_EQ(box.tMsg->text, Language::GetLang(4028));
  EXPECT_EQ(f.record().diamond, 10) << "nothing taken";
  EXPECT_EQ(f.record().szSkillData[1], 3);
}

TEST(UIStore, FreeDiamondVideosPayOnlyWhenWatchedAndRunOutForTheDay) {
  enum Outcome { Watched, GivenUp, Failed };
  const struct {
    Outcome outcome;
    int left, diamonds;
  } cases[] = {{Watched, 9, 20}, {GivenUp, 10, 0}, {Failed, 10, 0}};
  for (const auto& c : cases) {
    ShopFixture f;
    f.record().diamond = 0;
    // A last-use date years back makes the shop see a new day when it opens, so the 3 videos left
    // are replaced by the full 10.
    f.record().nLastUserTime = DateTime::fromParts(2020, 1, 1, 12, 0, 0, DateTime::Kind::Local);
    f.record().nLookVideo = 3;
    f.sdk->setVideoAvailable(true);
    f.open();
    UIStore& shop = f.shop();
    EXPECT_EQ(f.record().nLookVideo, 10) << "a new day gives every video back";
    EXPECT_EQ(shop.tFreeNum[0]->text, "10");
    EXPECT_EQ(shop.tFreeValue[1]->text, "x20");
    f.clickShop(UIStore::kVideoButton2);
    ASSERT_TRUE(f.sdk->isPlayingVideo()) << c.outcome;
    // The first button is disabled while the video asked for by the second one plays: both share
    // one request.
    EXPECT_FALSE(UIClick::IsInteractable(shop.bVideoBut[0].get()));
    if (c.outcome == Watched) f.sdk->completeVideo();
    if (c.outcome == GivenUp) f.sdk->closeVideoEarly();
    if (c.outcome == Failed) f.sdk->failVideo();
    f.t.step();
    // Only a video watched to its end takes one from the day's count and pays 20 diamonds. Giving
    // up or a failure leaves both numbers alone.
    EXPECT_EQ(f.record().nLookVideo, c.left) << c.outcome;
    EXPECT_EQ(f.record().diamond, c.diamonds) << c.outcome;
    EXPECT_EQ(shop.tFreeNum[1]->text, std::to_string(c.left)) << c.outcome;
    EXPECT_EQ(shop.tDiamondNum->text, std::to_string(c.diamonds)) << c.outcome;
  }

  // The last one of the day pays, then both buttons go dim and their red dots away.
  ShopFixture f;
  f.record().diamond = 0;
  // Today's date keeps the day's count at 1; an older one would bring it back to 10 on opening.
  f.record().nLastUserTime = DateTime::Now();
  f.record().nLookVideo = 1;
  f.sdk->setVideoAvailable(true);
  ASSERT_TRUE(mainUI::inst);
  // The lobby's red dot is lit first, so that its going out after the last video is a real change.
  mainUI::inst->OnCheckStoreHongDian();
  EXPECT_TRUE(mainUI::inst->lbredimg->activeSelf()) << "the lobby shows the day's video";
  f.open();
  UIStore& shop = f.shop();
  f.clickShop(UIStore::kVideoButton);
  f.sdk->completeVideo();
  f.t.step();
  EXPECT_EQ(f.record().diamond, 20);
  EXPECT_EQ(f.record().nLookVideo, 0);
  EXPECT_FALSE(mainUI::inst->lbredimg->activeSelf()) << "the lobby's shop red dot follows";
  EXPECT_EQ(shop.tFreeNum[0]->text, "0");
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(shop.oRedDot[i]->activeSelf()) << i;
    EXPECT_FALSE(UIClick::IsInteractable(shop.bVideoBut[i].get())) << i;
    // The "no video" notice is for a video that is not loaded. With the day's count at 0 it stays
    // hidden, though the buttons are just as disabled.
    EXPECT_FALSE(shop.oNoVideo[i]->activeSelf()) << i;
  }
  EXPECT_FLOAT_EQ(shop.imgVideoBut[0]->color.a, 0.3f);
  // Called directly because the disabled button would swallow a tap; the call itself must refuse
  // when none are left.
  shop.OnLookVideo();
  EXPECT_FALSE(f.sdk->isPlayingVideo()) << "none left: no video is asked for";
}

TEST(UIStore, WithNoVideoLoadedTheButtonsWaitAndLookAgainEveryTwoSeconds) {
  ShopFixture f;
  f.record().nLastUserTime = DateTime::Now();
  f.record().nLookVideo = 5;
  f.sdk->setVideoAvailable(false);
  f.open();
  UIStore& shop = f.shop();
  // With videos left but none loaded, the notice shows and the buttons are off, while the red dot
  // stays because it follows the count alone.
  EXPECT_TRUE(shop.oNoVideo[0]->activeSelf());
  EXPECT_EQ(f.list(shop).Get<Text>(UIStore::kNoVideo)->text, Language::GetLang(4010));
  EXPECT_FALSE(UIClick::IsInteractable(shop.bVideoBut[1].get()));
  EXPECT_TRUE(shop.oRedDot[1]->activeSelf()) << "videos are left, one is just not loaded";
  f.sdk->setVideoAvailable(true);
  // The shop has been open for 0.3 + 1.5 = 1.8 s, just short of the two-second look. The 0.6 s
  // after this carry it past that point.
  f.t.advance(1.5);
  EXPECT_FALSE(UIClick::IsInteractable(shop.bVideoBut[1].get())) << "not looked again yet";
  f.t.advance(0.6);
  EXPECT_TRUE(UIClick::IsInteractable(shop.bVideoBut[1].get()));
  EXPECT_FALSE(shop.oNoVideo[1]->activeSelf());
  EXPECT_FLOAT_EQ(shop.imgVideoBut[3]->color.a, 1);
}

TEST(UIStore, AnUndoThePlayerCannotPayGoesThroughTheShopAndBack) {
  ShopFixture f;
  ASSERT_TRUE(f.start("0-0,6,1,ffffff,1#0,1,1,ffffff,99", 30));
  f.record().nowLv = 10;
  // Less than the 20 diamonds an undo costs, and with no video available there is no other way to
  // pay.
  f.record().diamond = 5;
  f.record().nLastUserTime = DateTime::Now();
  f.record().nLookVideo = 2;
  f.sdk->setVideoAvailable(false);
  gameBodyUI& hud = f.hud();
  hud.RewardVideo = false;
  f.play.fireAt(0);
  // The undo needs a turn to take back, so the shot is stepped until it has scored, with a limit
  // of 10 in case it does not.
  ASSERT_TRUE(f.t.stepUntil([&] { return hud.m_nNowSorce > 0; }, 10));
  ASSERT_EQ(hud.nCallBackType, 2) << "neither diamonds nor a video";
  f.click(hud.sydjbut);
  f.t.advance(0.3);
  ASSERT_TRUE(f.shop().isShown()) << "the undo sends the player to the shop";
  // nStartGame 2 means the level is held and 1 that it runs; the shop opened from the undo holds
  // it.
  EXPECT_EQ(f.g().nStartGame, 2);

  // A free-diamonds video in the shop pays for the undo.
  f.sdk->setVideoAvailable(true);
  // Longer than the shop's two-second interval, so it has looked again and enabled its video
  // button.
  f.t.advance(2.1);
  f.clickShop(UIStore::kVideoButton);
  f.sdk->completeVideo();
  // Taken away again, so that the undo after the shop can only be paid with diamonds.
  f.sdk->setVideoAvailable(false);
  f.t.step();
  // The 5 diamonds left plus 20 for the video.
  EXPECT_EQ(f.record().diamond, 25);
  EXPECT_EQ(f.g().nStartGame, 2) << "still held while the shop is open";
  // The diamonds show in the gain popup over the shop; a tap puts it away.
  AddItemEffectCon& popup = *UICanvasCon::inst->uiItemEffectCon;
  ASSERT_TRUE(popup.gameObject()->activeSelf());
  window_test::click(f.t, popup.oBG.get());
  EXPECT_FALSE(popup.gameObject()->activeSelf());
  f.clickShop(UIStore::kClose);
  f.t.advance(0.3);
  EXPECT_FALSE(f.shop().isShown());
  EXPECT_EQ(f.g().nStartGame, 1) << "closing the shop gives the level back";
  EXPECT_TRUE(UIClick::IsInteractable(hud.sydjbut.get()));
  EXPECT_EQ(hud.nCallBackType, 0) << "the undo now shows its price";
  f.click(hud.sydjbut);
  // 25 - 20 = 5: the undo takes its price from what the video paid.
  EXPECT_EQ(f.record().diamond, 5);
  EXPECT_EQ(hud.m_nNowSorce, 0) << "the turn was undone";
  EXPECT_FALSE(f.g().isFire);
}

TEST(UIStore, APropBoughtInALevelReachesTheSkillsBar) {
  ShopFixture f;
  f.unlockFirstTwo();
  // Exactly the price of one piece of prop 1.
  f.record().diamond = 30;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,99"));
  OneSkillCon* quake = f.hud().szAllSkillCon[1].get();
  ASSERT_NE(quake, nullptr);
  // Skill state 2 is the one that means usable. It is checked before the buy too, so the later
  // check shows a change and not a starting value.
  EXPECT_NE(quake->GetSkillStart(), 2) << "none owned yet";
  f.open();
  f.clickRow(*f.row(1), OneStoreItem::kBuy);
  window_test::clickControl(f.t, f.list(f.confirm()), kOk);
  EXPECT_EQ(f.record().szSkillData[1], 1);
  EXPECT_EQ(quake->GetSkillStart(), 2) << "owned now";
  EXPECT_EQ(quake->addbulletnum->text, "x 1");
}

TEST(UIStore, AShopOpenedOverThePauseLeavesTheLevelToThePause) {
  ShopFixture f;
  ASSERT_TRUE(f.start("0-0,1,1,ffffff,99"));
  // The pause holds the level before the shop is opened, so the hold belongs to the pause and not
  // to the shop.
  f.hud().OnPaushBut();
  ASSERT_EQ(f.g().nStartGame, 2);
  // As a skin window opened from the pause does when the diamonds are short.
  UIButtleWinCon::ShowStore(&f.hero());
  f.t.advance(0.3);
  f.clickShop(UIStore::kClose);
  f.t.advance(0.3);
  EXPECT_FALSE(f.shop().isShown());
  // Closing the shop releases the level only when the shop was what held it; here it must leave 2
  // in place and the result window on show.
  EXPECT_EQ(f.g().nStartGame, 2) << "still paused";
  EXPECT_TRUE(f.hud().oResultUI->activeSelf());
}
