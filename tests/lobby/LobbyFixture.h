#pragma once
// A booted game standing in the lobby, with the desktop ads stand-in: map nodes found by level,
// clicked as a player clicks them, and the map shown again after a change of progress.
#include <fstream>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "lobby/OneMapGroup.h"
#include "lobby/OneMapItem.h"
#include "lobby/mainUI.h"
#include "services/DesktopSdk.h"
#include "tests/hud/HudFixture.h"

struct LobbyFixture : HudFixture {
  mainUI& lobby() { return *mainUI::inst; }
  LoopListView& list() { return *lobby().mLoopListView; }

  /// The node showing `level` among the rows in view, or null.
  OneMapItem* node(int level) {
    for (int row = 0; row < list().ItemTotalCount(); ++row)
      if (LoopListViewItem* item = list().GetShownItemByItemIndex(row))
        for (auto& n : item->gameObject()->GetComponent<OneMapGroup>()->mItemList)
          if (n && n->mapBaseXml && n->GetMapId() == level) return n.get();
    return nullptr;
  }
  /// The lowest row index in view.
  int firstShownRow() {
    for (int row = 0; row < list().ItemTotalCount(); ++row)
      if (list().GetShownItemByItemIndex(row)) return row;
    return -1;
  }
  /// Back in map mode scrolled to `level` (as after leaving it), the states re-read.
  void showMapAt(int level) {
    hero().userData.lv = level;
    lobby().OnCreateList(1);
    t.step();
  }
  /// Clicks the node of `level` on the map.
  void tap(int level) {
    OneMapItem* n = node(level);
    ASSERT_NE(n, nullptr) << "level " << level << " is not in view";
    window_test::click(t, n->gameObject());
  }
  /// Preview of `level` from its node, with the camera arrived.
  void preview(int level) {
    tap(level);
    ASSERT_TRUE(t.stepUntil([&] { return lobby().InPreview(); }, 5)) << "level " << level;
    t.advance(0.4);
  }
  /// Times a level was started ("begingame" events in the analytics file).
  int starts() const {
    std::ifstream in(DesktopSdk::analyticsPath());
    int n = 0;
    for (std::string line; std::getline(in, line);)
      n += line.find("\"begingame\"") != std::string::npos ? 1 : 0;
    return n;
  }
  bool shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
  void pressBackKey() { window_test::pressBack(t); }
  static std::string spriteOf(const Image* image) {
    return image && image->sprite ? image->sprite->name : "";
  }
};
