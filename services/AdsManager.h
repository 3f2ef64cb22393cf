#pragma once
// The rewarded-video wrapper of the native SDK: a scene component with one shared `instance`.
// The SDK answers with text messages; each raises one event, on the main thread.
#include <string>

#include "engine/core/Component.h"
#include "services/SdkEvent.h"

namespace Plumet {

class AdsManager : public Behaviour<AdsManager> {
 public:
  static AdsManager* instance;

  bool debug = false;
  bool isInitAdsSucceed = false;

  SdkEvent<> onInitAdsSucceed;
  SdkEvent<> onGDPRRequire;
  SdkEvent<> onRewardRequest;
  SdkEvent<> onRewardLoaded;
  SdkEvent<> onRewardLoadFialed;
  SdkEvent<> onRewardOpen;
  SdkEvent<> onRewardClick;
  SdkEvent<> onRewardPlayError;
  SdkEvent<> onRewardInterupt;
  SdkEvent<> onRewardComplete;
  SdkEvent<const std::string&> onGetAdvertismentID;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  bool IsAvailableRewardVideo();
  void ShowRewardVideo();
  void AgreeGDPR(bool isAuthorization);

  /// One message from the SDK.
  void Callback(const std::string& message);
  /// The advertising id from the SDK.
  void GetIDCallback(const std::string& id);
};

}  // namespace Plumet
