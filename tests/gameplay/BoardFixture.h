#pragma once
// A booted game with a made-up level: `map` is the level file's map text (rows "key-cells",
// cells "row,column,kind,colour,value").
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "boot/gameRoot.h"
#include "gameplay/GameContrl.h"
#include "harness/PlaySession.h"
#include "hud/gameBodyUI.h"
#include "tests/support/TestEngine.h"

struct BoardFixture {
  TestEngine t;
  PlaySession play{t.engine(), t.platform()};

  BoardFixture() { EXPECT_TRUE(play.boot()); }

  /// Stores level 900 with that map and starts it.
  bool start(const std::string& map, int balls = 1, int startRow = 0, int column = 6) {
    const std::string xml = "<root><map id=\"900\" startrow=\"" + std::to_string(startRow) +
                            "\" defineolumn=\"" + std::to_string(column) + "\" buttlenum=\"" +
                            std::to_string(balls) + "\" map=\"" + map + "\"/></root>";
    EXPECT_EQ(play.root().readMapXML(xml, 1), "");
    return play.startLevel(900);
  }

  /// Stores the fixture level tests/gameplay/levels/NNNN.xml (a rainbow level when asked) and
  /// starts it.
  bool startFixture(int level, bool rainbow = false) {
    std::ifstream in(std::string(BV_TEST_SOURCE) + "/gameplay/levels/" + mapXML::FileName(level));
    std::stringstream text;
    text << in.rdbuf();
    // The base record first: it says which board the level file must fit.
    mapBaseXML base;
    base.id = level;
    base.nRainbowMap = rainbow ? 1 : 0;
    play.root().mapBaseXMLDict.set(level, base);
    EXPECT_EQ(play.root().readMapXML(text.str(), 1), "") << level;
    return play.startLevel(level);
  }

  GameContrl& g() { return play.game(); }
  gameBodyUI& hud() { return play.hud(); }

  /// The cell standing at a board place, or null.
  ItemObjCon* cellAt(float x, float z) {
    auto found = g().GetRayObjList(z, x, GameContrl::kRayPlace, GameContrl::kRayAllCells);
    return found.empty() ? nullptr : found.front();
  }
};
