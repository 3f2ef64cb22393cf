#include "services/AdsManager.h"

#include "engine/core/Debug.h"
#include "services/NativeSdk.h"

namespace Plumet {

AdsManager* AdsManager::instance = nullptr;

void AdsManager::Awake() {
  instance = this;
  NativeSdk::wakeOnNews(this);
}

void AdsManager::Start() {
  // After Awake, so that the `debug` flag the scene sets reaches the SDK.
  NativeSdk::inst().initAds(debug);
}

void AdsManager::OnDestroy() {
  NativeSdk::stopWakingOnNews(this);
  if (instance == this) instance = nullptr;
}

void AdsManager::Update() {
  const unsigned long long news = NativeSdk::news();
  for (const std::string& message : NativeSdk::inst().takeMessages()) Callback(message);
  // Nothing to collect until the SDK has news; a reply posted by a callback above is news.
  if (NativeSdk::news() == news) sleepHooks(kUpdate);
}

bool AdsManager::IsAvailableRewardVideo() {
  return NativeSdk::inst().hasRewardVideo();
}
void AdsManager::ShowRewardVideo() {
  NativeSdk::inst().showRewardVideo();
}
void AdsManager::AgreeGDPR(bool isAuthorization) {
  NativeSdk::inst().agreeGDPR(isAuthorization);
}

void AdsManager::Callback(const std::string& message) {
  struct Route {
    const char* message;
    SdkEvent<> AdsManager::*event;
  };
  static const Route routes[] = {
      {"INIT_SUCCEED", &AdsManager::onInitAdsSucceed},
      {"NEED_SHOW_GDPR", &AdsManager::onGDPRRequire},
      {"REWARD_REQUESTING", &AdsManager::onRewardRequest},
      {"REWARD_LOADED", &AdsManager::onRewardLoaded},
      {"REWARD_FAILED", &AdsManager::onRewardLoadFialed},
      {"REWARD_OPEN", &AdsManager::onRewardOpen},
      {"REWARD_CLICK", &AdsManager::onRewardClick},
      {"REWARD_PLAY_ERROR", &AdsManager::onRewardPlayError},
      {"REWARD_CLOSE", &AdsManager::onRewardInterupt},
      {"REWARD_COMPLETE", &AdsManager::onRewardComplete},
  };
  if (message == "INIT_SUCCEED") isInitAdsSucceed = true;
  for (const Route& route : routes) {
    if (message == route.message) return (this->*route.event).Invoke();
  }
  // Banner, splash and other formats the game does not show.
  Debug::Log("[services] AdsManager: " + message);
}

void AdsManager::GetIDCallback(const std::string& id) {
  onGetAdvertismentID.Invoke(id);
}

}  // namespace Plumet
