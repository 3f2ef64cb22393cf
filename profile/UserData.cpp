/*
 * Sets up a new player's record and adjusts a loaded one. initData first resets the whole record,
 * so fields it does not name keep their declared defaults.
 */
#include "profile/UserData.h"

void UserData::initData() {
  *this = UserData{};
  regTime = DateTime::Now();
  // Local 10:00 at an offset of 7200 seconds becomes 08:00.
  regtimeUTC = DateTime(regTime.ticks() - regTime.utcOffsetSeconds() * DateTime::TicksPerSecond,
                        DateTime::Kind::Local);
  lastDay = regTime.dayOfYear();
  isNew = 1;
  accountId = "";
  logindaylink = 1;
  logindaycount = 1;
  diamond = 100;
  lv = 1;
  nowLv = 1;
  setupSound = 1;
  setupVibrate = 1;
  trackName = "";
  nNowTryButtleId = -1;
  nOldUseButtleId = -1;
}

void UserData::updateData() {
  lv = 0;
  // Missing collections already read as empty ones; only the text needs filling.
  if (!trackName) trackName = "";
}

void UserData::setQuality(bool) {}
