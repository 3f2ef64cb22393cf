// The skins list window: its order, its rows' states and what their buy buttons do.
#include <vector>

#include "boot/Language.h"
#include "lobby/UIButtleCon.h"
#include "lobby/UIStore.h"
#include "lobby/UIWindow.h"
#include "tests/lobby/SkinsFixture.h"

namespace {
// The shown skins after `first`, in table order, without those in `first`.
std::vector<int> rest(SkinsFixture& f, const std::vector<int>& first) {
  // The copy keeps the order given by the case, and the loop then adds the table's other keys. For
  // `first` {7, 0, 4} the result starts 7, 0, 4 and goes on with the keys that are none of these.
  std::vector<int> out = first;
  for (int id : f.play.root().mapShowButtleDateDict.keys())
    if (std::find(first.begin(), first.end(), id) == first.end()) out.push_back(id);
  return out;
}
}  // namespace

TEST(UIButtleCon, ListsTheSkinInUseThenTheOwnedOnesThenTheRest) {
  const struct {
    const char* what;
    std::vector<int> owned;
    int inUse;
    // The expected head of the list, written by hand; rest() supplies the tail from the table.
    std::vector<int> first;
  } cases[] = {
      {"nothing in use", {4, 0}, -1, {4, 0}},
      {"in use first", {0, 4, 7}, 7, {7, 0, 4}},
      {"a skin on trial, not owned", {0}, 9, {9, 0}},
      {"owned twice", {0, 5, 5}, 0, {0, 5}},
      // Skin 2 is not offered (showlist 0): left out, not left as a gap.
      {"owned but not offered", {0, 2, 3}, 0, {0, 3}},
  };
  for (const auto& c : cases) {
    SkinsFixture f;
    // The record has to be filled before opening, because the list of ids is built from it once
    // the window has opened.
    f.player(c.owned, c.inUse);
    f.openList();
    // Comparing whole vectors checks order, gaps and repeats together: owning {0, 5, 5} must list
    // 5 a single time.
    EXPECT_EQ(f.list().szButtleList, rest(f, c.first)) << c.what;
    EXPECT_EQ(f.list().mLoopListView->ItemTotalCount(), int(f.list().szButtleList.size()));
    // With -1 there is no skin in use, so there is no row to look up.
    if (c.inUse == -1) continue;
    OneButtleCon* first = f.row(c.inUse);
    ASSERT_NE(first, nullptr) << c.what;
    EXPECT_EQ(first->tState->text, Language::GetLang(10024)) << c.what;
    EXPECT_FALSE(UIClick::IsInteractable(first->bBuyBut.get())) << c.what;
  }
}

TEST(UIButtleCon, OpensThroughTheRootCountsItselfAndIsBuiltOnceOpened) {
  SkinsFixture f;
  f.player({0}, 0);
  UIButtleCon& list = f.list();
  EXPECT_FALSE(list.isShown());
  UICanvasCon::inst->OpenButtleWin();
  EXPECT_TRUE(list.isShown());
  // Counted at the call itself, before any time passes.
  EXPECT_EQ(f.hero().userData.m_nOpenButtleWinNum, 1);
  EXPECT_TRUE(list.szButtleList.empty()) << "the rows come once the window has opened";
  // No time has passed since the opening call, so this click lands in the middle of the opening.
  f.clickControl(*list.UIGameObj, 1);
  EXPECT_TRUE(list.isShown()) << "the close button waits for the opening to end";
  f.t.advance(0.3);
  EXPECT_EQ(list.szButtleList.front(), 0);
  UICanvasCon::inst->OpenButtleWin();
  f.t.advance(0.3);
  EXPECT_FALSE(list.isShown()) << "the root's opener closes a shown list";
  f.openList();
  // Three calls have reached the root's opener by now, but the second closed the list, so the
  // count is 2.
  EXPECT_EQ(f.hero().userData.m_nOpenButtleWinNum, 2);
  window_test::pressBack(f.t);
  f.t.advance(0.3);
  EXPECT_FALSE(list.isShown());
}

TEST(UIButtleCon, RowsShowPriceOrStateAndTheirButtonBuysOrUses) {
  const struct {
    const char* what;
    int skin;
    int price;  // put in the table for the case; 0 keeps the shipped one
    std::vector<int> owned;
    int diamonds;
    // A purchase also puts the skin in use: with 150 diamonds and a price of 150 one click leaves
    // it owned, in use and 0 diamonds.
    bool ownedAfter, inUseAfter;
    int diamondsAfter;
    std::string shownPrice;
    int stateText;  // 0: none
  } cases[] = {
      {"exactly enough", 3, 150, {0}, 150, true, true, 0, "150", 0},
      {"one too few", 3, 150, {0}, 149, false, false, 149, "150", 0},
      {"a daily gift skin", 18, -1, {0}, 5000, false, false, 5000, "", 10026},
      {"price 0 is not for sale", 3, 0, {0}, 5000, false, false, 5000, "0", 0},
      {"owned: put in use", 3, 150, {0, 3}, 0, true, true, 0, "", 10025},
  };
  for (const auto& c : cases) {
    SkinsFixture f;
    // The price goes into the table before the list opens, so the rows built afterwards already
    // show it.
    f.play.root().mapShowButtleDateDict.find(c.skin)->nPrice = c.price;
    f.player(c.owned, 0, c.diamonds);
    f.openList();
    OneButtleCon* row = f.row(c.skin);
    ASSERT_NE(row, nullptr) << c.what;
    // An empty expected price means the whole price object is hidden, as for an owned skin or a
    // daily gift. A price of 0 is still displayed, although the button does not give the skin.
    EXPECT_EQ(row->oPrice->activeSelf(), !c.shownPrice.empty()) << c.what;
    if (!c.shownPrice.empty()) {
      EXPECT_EQ(row->tPrice->text, c.shownPrice) << c.what;
    }
    EXPECT_EQ(row->tState->text, c.stateText ? Language::GetLang(c.stateText) : "") << c.what;
    f.click(row->bBuyBut);
    EXPECT_EQ(f.owns(c.skin), c.ownedAfter) << c.what;
    EXPECT_EQ(f.hero().userData.nowButtleId == c.skin, c.inUseAfter) << c.what;
    EXPECT_EQ(f.hero().userData.diamond, c.diamondsAfter) << c.what;
    // Wrapping one side in std::string compares the characters; two plain C strings would compare
    // as pointers.
    EXPECT_EQ(UIStore::inst->isShown(), c.what == std::string("one too few"))
        << c.what << ": too few diamonds open the shop";
    if (c.inUseAfter) {
      EXPECT_EQ(f.list().szButtleList.front(), c.skin) << c.what << ": the list is rebuilt";
    }
  }
}
