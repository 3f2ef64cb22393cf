#pragma once
// A small board built for one behaviour: boots the real game headless, stores a level made of
// the given cells and starts it as the lobby would. Random is seeded, so runs repeat exactly.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "boot/gameRoot.h"
#include "engine/platform/Random.h"
#include "gameplay/GameContrl.h"
#include "harness/PlaySession.h"
#include "profile/NetLiving.h"
#include "tests/support/TestEngine.h"

/// One cell of a fixture: map row key, column, kind, value.
struct Cell {
  int row, column, kind, value;
};

struct BoardLayout {
  std::vector<Cell> cells{};
  int balls = 1;
  int startRow = 0;
  bool rainbow = false;
  int launchColumn = 6;
  std::string boxReward{};
  /// Waypoints of the guided path that a path entry (kind 23) leads a ball along.
  std::vector<Vector3> path{};
  /// The ball skin in play, and (when `attribute` is not -1) its power's chance and amount.
  int skin = 0;
  int attribute = -1;
  int killnum = 0;
};

class SpecialBoard {
 public:
  static constexpr int kLevel = 900;

  TestEngine t;
  PlaySession play{t.engine(), t.platform()};

  explicit SpecialBoard(unsigned seed = 7) { Random::InitState(seed); }

  /// Boots, stores the level and starts it; the player's current level is this one.
  bool start(const BoardLayout& layout) {
    if (!play.boot()) return false;
    mapXML map;
    map.id = kLevel;
    map.nStartrow = layout.startRow;
    map.nDefineolumn = layout.launchColumn;
    map.nButtleNum = layout.balls;
    map.sBoxReward = layout.boxReward;
    map.szButtlePathList = layout.path;
    for (const Cell& c : layout.cells)
      map.mapDict[c.row].push_back({std::to_string(c.row), std::to_string(c.column),
                                    std::to_string(c.kind), "ff9f1a", std::to_string(c.value)});
    mapBaseXML base;
    base.id = kLevel;
    base.nRainbowMap = layout.rainbow ? 1 : 0;
    base.nDoubleStar = 500;
    base.nTriStar = 900;
    play.root().mapXMLDict.set(kLevel, map);
    play.root().mapBaseXMLDict.set(kLevel, base);
    player().userData.lv = kLevel;
    player().userData.nowButtleId = layout.skin;
    if (layout.attribute >= 0) setPower(layout.skin, layout.attribute, layout.killnum);
    return play.startLevel(kLevel);
  }

  GameContrl& game() { return play.game(); }
  NetLiving& player() { return *play.root().HeroPlayer; }

  /// The cell placed from map row `row`, column `column`, while it is on the board.
  ItemObjCon* at(int row, int column) {
    const std::string name = std::to_string(row) + "-" + std::to_string(column);
    for (ItemObjCon* cell : game().BoardCells())
      if (cell->gameObject()->name == name && cell->enabled()) return cell;
    return nullptr;
  }
  int value(int row, int column) {
    ItemObjCon* cell = at(row, column);
    return cell ? cell->nValue : -1;
  }

  /// Sets the chance (thousandths) and the amount of a skin's power.
  void setPower(int skin, int attribute, int killnum) {
    ButtleXML* shown = play.root().mapShowButtleDateDict.find(skin);
    ASSERT_NE(shown, nullptr) << "skin " << skin;
    shown->nAttribute = attribute;
    shown->nKillnum = killnum;
  }

  /// Fires straight up the board and waits until the turn is over.
  bool volleyUp() {
    play.fireAt(0);
    return play.waitVolley();
  }
};
