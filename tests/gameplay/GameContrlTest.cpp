// The controller driven as a player drives it: boot, start a level, drag, release, wait.
#include <gtest/gtest.h>

#include "gameplay/GameContrl.h"
#include "hud/gameBodyUI.h"
#include "tests/support/PlaySession.h"
#include "tests/support/TestEngine.h"

TEST(GameContrlSmoke, StraightUpVolleyComesBack) {
  TestEngine t;
  PlaySession play(t.engine(), t.platform());
  ASSERT_TRUE(play.boot());
  ASSERT_TRUE(play.startLevel(1));
  GameContrl& g = play.game();
  EXPECT_EQ(g.m_nMaxButtleNum, 3);
  play.fireAt(0);
  EXPECT_TRUE(g.isFire);
  ASSERT_TRUE(play.waitVolley());
  EXPECT_FALSE(g.isFire);
  EXPECT_EQ(g.m_nCallBackNum, 3);
  // Straight up from column 6 and straight back down: the launch point stays at x = 0.
  EXPECT_FLOAT_EQ(g.vFireInit.x, 0);
  EXPECT_FLOAT_EQ(g.vFireInit.z, -21);
}
