#include <gtest/gtest.h>

#include "profile/NetLiving.h"
#include "profile/UserDataCom.h"
#include "util/Fun.h"

TEST(UserDataCom, DayChangesCountOncePerDayAcrossTheYearsEnd) {
  struct Case {
    int lastDay, today, link, count;
    bool passed;
  } cases[] = {
      {69, 70, 3, 6, true},   // the next day: one more in a row
      {67, 70, 0, 6, true},   // a gap of days: the run starts over
      {70, 70, 2, 5, false},  // the same day: nothing
      {365, 1, 3, 6, true},   // 31 December to 1 January: the next day
      {365, 2, 0, 6, true},   // 31 December to 2 January: a gap
  };
  for (const Case& c : cases) {
    const DateTime today = DateTime::fromParts(2026, 1, 1, 12, 0, 0, DateTime::Kind::Local)
                               .addSeconds((c.today - 1) * 86400.0);
    Fun::SetClock([&] { return today.toTimePoint(); });
    NetLiving hero;
    hero.userData.lastDay = c.lastDay;
    hero.userData.logindaylink = 2;
    hero.userData.logindaycount = 5;
    hero.userCom.initUserCom(&hero);
    EXPECT_EQ(hero.userData.logindaylink, c.link) << c.lastDay << " -> " << c.today;
    EXPECT_EQ(hero.userData.logindaycount, c.count);
    EXPECT_EQ(hero.passDay, c.passed);
    EXPECT_EQ(hero.userData.lastDay, c.passed ? c.today : c.lastDay);
  }
  Fun::SetClock({});
}

TEST(UserDataCom, FrameRateSamplesGoToTheLevelOrTheLobby) {
  NetLiving hero;
  hero.userCom.hero = &hero;
  UserDataCom& com = hero.userCom;
  EXPECT_EQ(com.fpsGameGet(), 0);
  hero.GameStart(3);
  for (int fps : {30, 30, 40}) com.WriteFps(fps);
  hero.InGameing(false);
  com.WriteFps(-90);
  EXPECT_EQ(com.fpsGameGet(), 33);
  EXPECT_EQ(com.fpsLobbyGet(), 0);  // a negative average reads as 0
  EXPECT_EQ(com.fpslobbyCount, 1);
  com.fpsGameClear();
  EXPECT_EQ(com.fpsGameGet(), 0);
  EXPECT_EQ(com.fpsgameCount, 0);
}
