// The lobby's star reward button: the countdown to the next day's tiers and the turning,
// pulsing icon while a tier can be taken.
#include <algorithm>

#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "lobby/mainUI.h"
#include "profile/DateTime.h"
#include "profile/NetLiving.h"
#include "util/Fun.h"

namespace {
// NOTE: fCheckTime 0 means "stopped", so a countdown started at time 0 must not read as 0.
float tickTime() {
  return std::max(Time::time(), 1e-6f);
}
}  // namespace

// Today's start plus 86400 s is the next midnight: at 22:30:00 the result is 5400.
double mainUI::SecondsToMidnight() {
  const DateTime now = DateTime::Now();
  const DateTime midnight = now.date().addSeconds(86400);
  return static_cast<double>(midnight.ticks() - now.ticks()) / DateTime::TicksPerSecond;
}

void mainUI::ShowCountdown(double seconds) {
  _Xingspan = seconds;
  if (!TxingTime) return;
  // Fractions are dropped: 3600.9 counts as 3600 and is red, 3601 is white.
  const int whole = static_cast<int>(seconds);
  TxingTime->text = Fun::SecToFullTimeString1(whole);
  TxingTime->color = Fun::StrToColor(whole <= 3600 ? "ff0000" : "ffffff", 1);
}

void mainUI::UpdateShowXingBut() {
  const int a = hero ? hero->CheckGetStarReward() : 0;
  // More than two entries end the countdown and the effect; otherwise the countdown runs, and a
  // result of 1 also starts the effect and returns before the stop below.
  if (hero && hero->userData.szStarRewardData.size() > 2) {
    if (TxingTime) TxingTime->text.clear();
    fCheckTime = 0;
  } else {
    ShowCountdown(SecondsToMidnight());
    fCheckTime = tickTime();
    if (a == 1) {
      fStarDur = 0;
      fStarMove = 0.3f;
      vXingStart = Vector3(1);
      vXingEnd = Vector3(1.1f);
      fStarRoundDur = 0;
      fStarMoveRound = 3;
      nStarEffect = 1;
      if (XingRed) XingRed->SetActive(true);
      return;
    }
  }
  StopStarEffect();
  if (XingRed) XingRed->SetActive(false);
}

void mainUI::StopStarEffect() {
  nStarEffect = 0;
  if (XingIcon) {
    XingIcon->transform().setLocalEulerAngles(Vector3(0));
    XingIcon->transform().setLocalScale(Vector3(1));
  }
}

void mainUI::CheckStarTime() {
  if (fCheckTime == 0 || Time::time() - fCheckTime < 1) return;
  fCheckTime = tickTime();
  const double left = SecondsToMidnight();
  // Less than a second is left. The tick stops and one refresh is queued for a second later, past
  // midnight; cancelling first keeps a single call pending.
  if (static_cast<int>(left) <= 0) {
    if (TxingTime) TxingTime->text.clear();
    fCheckTime = 0;
    CancelInvoke("UpdateShowXingBut");
    Invoke("UpdateShowXingBut", 1, [this] { UpdateShowXingBut(); });
    return;
  }
  ShowCountdown(left);
}

// One turn takes `fStarMoveRound`: with 3 s, the icon stands at 120 degrees after 1 s. The scale
// runs on its own timer, and 0.15 s into a 0.3 s phase from 1 to 1.1 it is 1.05.
void mainUI::CheckStarEffect() {
  if (nStarEffect == 0 || !XingIcon) return;
  Transform& icon = XingIcon->transform();
  fStarRoundDur += Time::deltaTime();
  if (fStarRoundDur >= fStarMoveRound) fStarRoundDur = 0;
  icon.setLocalEulerAngles(Vector3(0, 0, 360 * fStarRoundDur / fStarMoveRound));
  fStarDur += Time::deltaTime();
  if (fStarDur < fStarMove) {
    icon.setLocalScale(vXingStart + (vXingEnd - vXingStart) * (fStarDur / fStarMove));
    return;
  }
  icon.setLocalScale(vXingEnd);
  fStarDur = 0;
  // Phase 1 grows and phase 2 shrinks; the end of each sets the limits for the other.
  if (nStarEffect == 1) {
    nStarEffect = 2;
    vXingStart = Vector3(1.1f);
    vXingEnd = Vector3(1);
  } else {
    nStarEffect = 1;
    vXingStart = Vector3(1);
    vXingEnd = Vector3(1.1f);
  }
}
