// The analytics writer: the first-time user record and the days since registration.
#include "profile/NetLiving.h"
#include "services/Analytics.h"
#include "services/CAnalytics.h"
#include "services/CommomUtils.h"

// Copies the stored player data into one record. The login time repeats the registration time, as
// this record describes the first session.
void CAnalytics::WriteNewUser(const NetLiving& hero) {
  const UserData& u = hero.userData;
  analyUser r;
  r.accountid = u.accountId;
  r.jilinum = u.ADRewardNum;
  r.level = u.nowLv;
  r.regtime = u.regTime.toDisplayText();
  r.regtimeUTC = u.regtimeUTC.toDisplayText();
  r.logintime = r.regtime;
  r.onlinetime = u.onlineSec;
  r.nUseItemSum = u.m_nUseItemSum;
  r.channel = Plumet::CommomUtils::GetChannelName("CHANNEL");
  r.nABTest = u.m_nABTest;
  r.nStarRewardTypeOk = u.m_nStarRewardTypeOk;
  r.nGetStarRewardType = u.m_nGetStarRewardType;
  r.nOpenButtleWinNum = u.m_nOpenButtleWinNum;
  Plumet::Analytics::SetThinkUserOnce(r.toText());
}

// Works from whole days between registration and now, so one call sends at most one token. It
// keeps no note of what was sent: a second call on day 1 sends that token again.
void CAnalytics::SendUserDay(const NetLiving& hero) {
  const int64_t days = DateTime::Now().daysSince(hero.userData.regTime);
  if (days == 3) Plumet::Analytics::LogAdjustEvent(kDay3Token);
  if (days == 1) Plumet::Analytics::LogAdjustEvent(kDay1Token);
}
