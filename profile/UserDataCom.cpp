/*
 * Counts days of play in the saved record and averages frame-rate samples held in this object.
 * initUserCom must run before checkPassDay, which uses hero without a null test; WriteFps accepts
 * a null hero and books the sample to the lobby. Each sum is cleared together with its count.
 */
#include "profile/UserDataCom.h"

#include "engine/time/Time.h"
#include "profile/NetLiving.h"

namespace {
int average(int sum, int count) {
  if (count == 0) return 0;
  const int value = sum / count;
  return value < 0 ? 0 : value;
}
}  // namespace

void UserDataCom::initUserCom(NetLiving* user) {
  initTime = Time::realtimeSinceStartup() + 10.0f;
  hero = user;
  checkPassDay();
}

void UserDataCom::checkPassDay() {
  UserData& u = hero->userData;
  const DateTime now = DateTime::Now();
  const int today = now.dayOfYear();
  if (u.lastDay == today) return;
  // The record keeps a day of the year only: a lower one than today's is of last year.
  const int lastYearDays =
      DateTime::fromParts(now.year(), 1, 1, 0, 0, 0, DateTime::Kind::Local)
          .daysSince(DateTime::fromParts(now.year() - 1, 1, 1, 0, 0, 0, DateTime::Kind::Local));
  // Day 45 after day 44 gives 1. Day 1 after day 365 of a 365-day year gives 1 + 365 - 365 = 1, so
  // a run of days survives New Year.
  const int gap = today > u.lastDay ? today - u.lastDay : today + lastYearDays - u.lastDay;
  u.logindaylink = gap == 1 ? u.logindaylink + 1 : 0;
  u.lastDay = today;
  hero->passDay = true;
  u.logindaycount += 1;
}

void UserDataCom::WriteFps(int fps) {
  if (hero && hero->InGameing()) {
    WritefpsGame(fps);
  } else {
    WritefpsLobby(fps);
  }
}

void UserDataCom::WritefpsGame(int fps) {
  fpsgame += fps;
  fpsgameCount += 1;
}

void UserDataCom::WritefpsLobby(int fps) {
  fpslobby += fps;
  fpslobbyCount += 1;
}

int UserDataCom::fpsGameGet() const {
  return average(fpsgame, fpsgameCount);
}
int UserDataCom::fpsLobbyGet() const {
  return average(fpslobby, fpslobbyCount);
}

void UserDataCom::fpsGameClear() {
  fpsgame = fpsgameCount = 0;
}
void UserDataCom::fpsLobbyClear() {
  fpslobby = fpslobbyCount = 0;
}
