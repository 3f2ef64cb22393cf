/*
 * Carries one rewarded-video request from a screen's ask to its outcome code. OnShowRewardVideo
 * stores the type and parameter, then plays at once or starts a timed wait. The ads manager's
 * events, attached in Start, or the end of the wait lead to dispatch, which clears the request and
 * calls the receiver chosen by type. An outcome whose receiver is unregistered or closed is
 * dropped, so screens have to register beforehand.
 */
#include "services/CNorvik.h"

#include <string>
#include <utility>

#include "boot/gameRoot.h"
#include "engine/core/Debug.h"
#include "lobby/UICanvasCon.h"
#include "profile/NetLiving.h"
#include "services/AdsManager.h"
#include "services/Analytics.h"
#include "services/CAnalytics.h"

namespace {
// Attribution event sent with every video request.
constexpr const char* kVideoRequestToken = "bvvreq";

// The enum value is the index into m_receivers, whose size is Receiver::Count, so Count has to
// stay last.
constexpr size_t slotOf(CNorvik::Receiver r) {
  return static_cast<size_t>(r);
}

CAnalytics* analytics() {
  return gameRoot::inst ? gameRoot::inst->analytic.get() : nullptr;
}
}  // namespace

void CNorvik::Awake() {
  inst = this;
}

void CNorvik::Start() {
  Plumet::AdsManager* ads = Plumet::AdsManager::instance;
  if (!ads) {
    Debug::LogError(
        "[services] CNorvik: no ads manager in the scene; every video request will fail");
    return;
  }
  ads->onRewardLoaded += [this] { onRewardLoaded(); };
  ads->onRewardComplete += [this] { onRewardComplete(); };
  ads->onRewardInterupt += [this] { onRewardInterupt(); };
  ads->onRewardPlayError += [this] { onRewardPlayError(); };
}

void CNorvik::OnDestroy() {
  // Clears the pointer only while it is still this object; a newer instance that took it over in
  // Awake keeps it.
  if (inst == this) inst = nullptr;
}

void CNorvik::setReceiver(Receiver receiver, Handler handler, std::function<bool()> isOpen) {
  m_receivers[slotOf(receiver)] = Slot{std::move(handler), std::move(isOpen)};
}

bool CNorvik::OnShowRewardVideo(int reward_type, int _nAdsParam) {
  Plumet::Analytics::LogAdjustEvent(kVideoRequestToken);
  // Stored before anything plays, because report and dispatch read both fields later.
  rewardType = reward_type;
  nAdsParam = _nAdsParam;
  Plumet::AdsManager* ads = Plumet::AdsManager::instance;
  if (ads && ads->IsAvailableRewardVideo()) {
    playNow();
    report("ShowVideoAds", 1);
    return true;
  }
  // Marks the request as still waiting. Every ending clears it, and waitForVideo then plays
  // nothing when it wakes.
  autoPlay = true;
  showLoading(true);
  // A new request restarts the clock: asked at 0 s and again at 3 s, the wait ends at 8 s, not at
  // 5 s.
  if (m_waitingRunning) StopCoroutine(m_waiting);
  m_waiting = StartCoroutine(waitForVideo());
  return false;
}

Routine CNorvik::waitForVideo() {
  m_waitingRunning = true;
  // Real seconds: a paused or slowed level must not stretch the wait.
  co_await WaitRealtime(kWaitSeconds);
  // Cleared before any handler can run. A handler called through fail() may ask for the next
  // video, and that request must not stop this coroutine while it is still executing.
  m_waitingRunning = false;
  showLoading(false);
  if (!autoPlay) {
    report("ShowVideoAds", 2);
    co_return;
  }
  autoPlay = false;
  Plumet::AdsManager* ads = Plumet::AdsManager::instance;
  if (ads && ads->IsAvailableRewardVideo()) {
    report("ShowVideoAds", 3);
    playNow();
  } else {
    // Reported before fail(), since dispatch resets the reward type to -1 that the record needs.
    report("ShowVideoAds", 0);
    fail();
  }
}

// Dereferences the ads manager unchecked, so callers test it and the video's availability first.
void CNorvik::playNow() {
  adReady = false;
  Plumet::AdsManager::instance->ShowRewardVideo();
}

void CNorvik::OnCancelRewardVideo(int typereward) {
  // A cancel for another type leaves the current request alone. After an outcome the type is -1,
  // so a late cancel of a real type does nothing.
  if (typereward != rewardType) return;
  fail();
}

void CNorvik::closeLoading() {
  showLoading(false);
}

void CNorvik::showLoading(bool shown) {
  GameObject* overlay = UICanvasCon::inst ? UICanvasCon::inst->AdLoading.get() : nullptr;
  if (overlay) overlay->SetActive(shown);
}

void CNorvik::onRewardLoaded() {
  Debug::Log("激励加载成功");
  // Does not start playback: a video loaded 1 s into the wait still plays when the 5 s are over.
  adReady = true;
}

void CNorvik::onRewardComplete() {
  Debug::Log("激励用户");
  autoPlay = false;
  report("VideoAdsOver", 1);
  showLoading(false);
  // The hero is told first, and only for a video watched to the end; the receiver's handler
  // follows.
  if (hero) hero->RewardSuccess();
  dispatch(Outcome::Watched);
}

void CNorvik::onRewardInterupt() {
  Debug::Log("中途关闭广告");
  Debug::Log("AdsState.REWARD_CLOSE,可能手动关闭,没播放完");
  autoPlay = false;
  showLoading(false);
  report("VideoAdsOver", 2);
  dispatch(Outcome::GivenUp);
}

void CNorvik::onRewardPlayError() {
  Debug::Log("激励视频播放失败");
  fail();
}

void CNorvik::fail() {
  autoPlay = false;
  showLoading(false);
  dispatch(Outcome::Failed);
}

// The status lands in the writer's `type` argument and the reward type in `reason`. For
// "ShowVideoAds" 1 means played at once, 3 played after the wait, 2 ended during it, 0 no video;
// for the closing record 1 means watched and 2 closed early.
void CNorvik::report(const char* event, int status) {
  CAnalytics* a = analytics();
  if (!a) return;
  const int level = hero ? hero->userData.lv : 0;
  if (std::string(event) == "ShowVideoAds") {
    a->rewardOpen(level, rewardType, status, nAdsParam);
  } else {
    a->rewardClose(level, rewardType, status, nAdsParam);
  }
}

const CNorvik::Slot* CNorvik::receiverOf(int type, Receiver* which) const {
  auto open = [this](Receiver r) -> const Slot* {
    const Slot& slot = m_receivers[slotOf(r)];
    return slot.handler && (!slot.isOpen || slot.isOpen()) ? &slot : nullptr;
  };
  auto pick = [&](Receiver r) {
    *which = r;
    return open(r);
  };
  switch (type) {
    case 1:
    case 2:
    case 6:
    case 7:
      return pick(Receiver::Hud);
    case 4:
      // Type 4 goes to the shop if its slot is open, otherwise to HudOutcomeOnly, which may be
      // closed too and then gives null.
      if (open(Receiver::Shop)) return pick(Receiver::Shop);
      return pick(Receiver::HudOutcomeOnly);
    case 5:
      return pick(Receiver::StarReward);
    case 8:
      return pick(Receiver::Skins);
    case 9:
    case 10:
      return pick(Receiver::Lobby);
    default:
      return nullptr;
  }
}

void CNorvik::dispatch(Outcome outcome) {
  // Taken out and reset before the handler runs, so a request made inside it is not wiped. A
  // second ending finds -1, which has no receiver, and stops there.
  const int type = std::exchange(rewardType, -1);
  const int param = std::exchange(nAdsParam, -1);
  Receiver which = Receiver::Count;
  const Slot* slot = receiverOf(type, &which);
  if (!slot) return;
  int code = kWatched;
  if (outcome == Outcome::GivenUp) {
    // Not every receiver gets -1. A video closed early gives -1 to Hud and Lobby and 0 to the
    // others; a failed one gives -1 to Lobby alone. So a failure is 0 for type 1 but -1 for type
    // 9.
    code = which == Receiver::Hud || which == Receiver::Lobby ? kGivenUp : kFailed;
  } else if (outcome == Outcome::Failed) {
    code = which == Receiver::Lobby ? kGivenUp : kFailed;
  }
  // A copy: the handler may replace receivers or ask for the next video.
  const Handler handler = slot->handler;
  handler(type, param, code);
}
