// The player object fed by a level played through the real game.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "profile/NetLiving.h"
#include "services/DesktopSdk.h"
#include "tests/gameplay/BoardFixture.h"

TEST(NetLivingPlay, AWonLevelIsBookedWithItsStartTypeAndVolleys) {
  // Installed before the fixture is built, so that the level's events go to the analytics file
  // read below.
  NativeSdk::install(std::make_unique<DesktopSdk>());
  BoardFixture f;
  // Level 1 is replaced by a small map with one ball, which a single volley clears; an empty
  // return text means it was read.
  ASSERT_EQ(
      f.play.root().readMapXML(
          R"(<root><map id="1" startrow="0" defineolumn="6" buttlenum="1" map="0-0,6,1,ffffff,1"/></root>)",
          1),
      "");
  ASSERT_TRUE(f.play.startLevel(1));
  NetLiving& hero = *gameRoot::inst->HeroPlayer;
  EXPECT_TRUE(hero.InGameing());
  f.play.fireAt(0);
  ASSERT_TRUE(f.play.waitVolley());
  ASSERT_EQ(f.play.state(), PlaySession::State::Won);

  EXPECT_EQ(hero.CheckLevelPass(1), 1);
  EXPECT_NE(hero.userData.nowLv, 1);
  ASSERT_TRUE(hero.userData.GuanKaDicts.contains(1));
  const int score = hero.userData.GuanKaDicts.find(1)->score;
  EXPECT_GT(score, 0);
  std::ifstream in(DesktopSdk::analyticsPath());
  // Stays null until a win line is found, so the check after the loop catches a missing event. If
  // there are several, the last one counts.
  nlohmann::ordered_json win;
  for (std::string line; std::getline(in, line);) {
    auto j = nlohmann::ordered_json::parse(line);
    if (j["kind"] == "event" && j["name"] == "levelwin") win = j["data"];
  }
  ASSERT_FALSE(win.is_null());
  EXPECT_EQ(win["idx"], 1);
  EXPECT_EQ(win["score"], score);
  EXPECT_EQ(win["starttype"], 1);
  // One volley was fired, and the event must report that count.
  EXPECT_EQ(win["nFireNum"], 1);
}
