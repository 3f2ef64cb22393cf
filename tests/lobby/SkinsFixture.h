#pragma once
// A booted game with the skins list window open (or the skin window for one skin), its rows
// read back as the player sees them.
#include <string>
#include <vector>

#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "lobby/OneButtleCon.h"
#include "lobby/UIButtleCon.h"
#include "lobby/UIButtleWinCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "tests/hud/HudFixture.h"

struct SkinsFixture : HudFixture {
  UIButtleCon& list() { return *UIButtleCon::inst; }
  UIButtleWinCon& window() { return *UIButtleWinCon::inst; }

  /// A record owning `owned`, with `inUse` in use (-1: none) and `diamonds`.
  void player(std::vector<int> owned, int inUse, int diamonds = 0) {
    hero().userData.szLuckButtleList = std::move(owned);
    hero().userData.nowButtleId = inUse;
    hero().userData.diamond = diamonds;
  }
  /// Opens the list through the window root and waits for its opening to finish.
  void openList() {
    UICanvasCon::inst->OpenButtleWin();
    t.advance(0.3);
  }
  /// The row showing skin `id` (scrolled into view), or null.
  OneButtleCon* row(int id) {
    const std::vector<int>& ids = list().szButtleList;
    const auto at = std::find(ids.begin(), ids.end(), id);
    if (at == ids.end()) return nullptr;
    const int index = static_cast<int>(at - ids.begin());
    list().mLoopListView->MovePanelToItemIndex(index, 0);
    t.step();
    LoopListViewItem* item = list().mLoopListView->GetShownItemByItemIndex(index);
    return item ? item->gameObject()->GetComponent<OneButtleCon>() : nullptr;
  }
  /// Opens the skin window for skin `id` as a list row's view button does.
  void openWindow(int id, const std::string& from = "buttlewin") {
    UICanvasCon::inst->OpenButtleShowWin(*play.root().mapShowButtleDateDict.find(id), from);
    t.advance(0.3);
  }
  void clickControl(UIGameObjList& controls, int n) { window_test::clickControl(t, controls, n); }
  bool owns(int id) { return hero().ownsButtle(id); }
  size_t showcaseBalls() { return g().oSenceButtleList->children().size(); }
};
