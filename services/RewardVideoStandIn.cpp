/*
 * Drives the desktop SDK's video from Update: loads one after a delay, shows the overlay while it
 * plays, and reports completion or an early close. Update sleeps when there is nothing to do and
 * relies on the SDK's news to wake it.
 */
#include "services/RewardVideoStandIn.h"

#include <cmath>
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/UIClick.h"
#include "services/DesktopSdk.h"

DesktopSdk* RewardVideoStandIn::desktopSdk() {
  NativeSdk& sdk = NativeSdk::inst();
  // inst() has to run first, as it may install an SDK and raise the generation. The starting value
  // ~0 makes the first call do the lookup.
  if (m_sdkGeneration != NativeSdk::generation()) {
    m_sdkGeneration = NativeSdk::generation();
    m_desktopSdk = dynamic_cast<DesktopSdk*>(&sdk);
  }
  return m_desktopSdk;
}

void RewardVideoStandIn::Awake() {
  inst = this;
  NativeSdk::wakeOnNews(this);
}

void RewardVideoStandIn::Start() {
  if (oCloseBut) UIClick::On(oCloseBut.get(), [this] { OnClose(); });
  show(false);
}

void RewardVideoStandIn::OnDestroy() {
  NativeSdk::stopWakingOnNews(this);
  if (inst == this) inst = nullptr;
}

void RewardVideoStandIn::Update() {
  // Read before any work, so news raised during this frame, such as a video becoming available,
  // keeps Update awake for another.
  const unsigned long long news = NativeSdk::news();
  DesktopSdk* sdk = desktopSdk();
  if (!sdk) return sleepHooks(kUpdate);
  // Real seconds: a video plays on while the level's time is slowed or stopped.
  const float dt = Time::unscaledDeltaTime();
  if (!sdk->isPlayingVideo()) {
    if (m_showing) show(false);
    // Time adds up only while loading is on and no video is there: at 0.25 s a frame, a load time
    // of 1 is reached on the fourth.
    if (bAutoLoad && !sdk->hasRewardVideo() && (m_loading += dt) >= fLoadTime) {
      m_loading = 0;
      sdk->setVideoAvailable(true);
    }
    // A video loaded (or none to load) and none playing: nothing to do until the SDK has news.
    if ((!bAutoLoad || sdk->hasRewardVideo()) && NativeSdk::news() == news) sleepHooks(kUpdate);
    return;
  }
  if (!m_showing) {
    m_watched = 0;
    show(true);
  }
  m_watched += dt;
  if (m_watched >= fVideoLength) {
    // Hidden before the SDK hears of the end, so the next video finds m_showing false and starts
    // from 0.
    show(false);
    sdk->completeVideo();
    return;
  }
  paint();
}

void RewardVideoStandIn::OnClose() {
  DesktopSdk* sdk = desktopSdk();
  if (!sdk || !sdk->isPlayingVideo()) return;
  show(false);
  sdk->closeVideoEarly();
}

void RewardVideoStandIn::show(bool shown) {
  m_showing = shown;
  if (oPlayer) oPlayer->SetActive(shown);
  if (shown) paint();
}

void RewardVideoStandIn::paint() {
  // A length of 0 counts as fully watched, which avoids dividing by zero.
  const float part = fVideoLength > 0 ? m_watched / fVideoLength : 1;
  if (iProgress) iProgress->fillAmount = part;
  // Rounded up: with 5 s in all and 0.8 s watched, 4.2 s are left and 5 is shown.
  if (tTime) tTime->text = std::to_string(static_cast<int>(std::ceil(fVideoLength - m_watched)));
  if (iPicture) {
    // Slow colour waves, so something visibly plays.
    const float phase = m_watched * 1.7f;
    // Each channel swings between 0.1 and 0.9, about a third of a turn apart, and repeats after
    // roughly 3.7 s.
    iPicture->color = Color{0.5f + 0.4f * std::sin(phase), 0.5f + 0.4f * std::sin(phase + 2.1f),
                            0.5f + 0.4f * std::sin(phase + 4.2f), 1};
  }
}
