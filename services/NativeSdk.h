#pragma once
// The maker's native SDK as the game sees it: rewarded videos, analytics, attribution and a few
// device tools. The Plumet wrappers call through `inst()`; the desktop build backs it with
// DesktopSdk. Replies (ad events) are text messages the ads wrapper collects once per frame.
#include <memory>
#include <string>
#include <vector>

class Component;

class NativeSdk {
 public:
  virtual ~NativeSdk() = default;

  /// The SDK in use; a DesktopSdk is installed on first use when none was.
  static NativeSdk& inst();
  /// Replaces the SDK (tests install a fresh stand-in); returns the new one.
  static NativeSdk& install(std::unique_ptr<NativeSdk> sdk);
  /// Changes whenever another SDK takes over: what was found out about `inst()` holds while
  /// it stays.
  static unsigned long long generation();
  /// Changes whenever another SDK takes over or the one in use has news (a message posted, a
  /// video's state changed); each change wakes the Update of every component that asked.
  static unsigned long long news();
  static void wakeOnNews(Component* component);
  static void stopWakingOnNews(Component* component);

  // Ads.
  virtual void initAds(bool debug) = 0;
  virtual bool hasRewardVideo() = 0;
  virtual void showRewardVideo() = 0;
  virtual void agreeGDPR(bool isAuthorization) = 0;
  /// Messages sent to the game since the last call ("REWARD_COMPLETE", ...), oldest first.
  virtual std::vector<std::string> takeMessages() = 0;

  // Analytics.
  virtual void logAdjustEvent(const std::string& token) = 0;
  virtual void logThinkingDataEvent(const std::string& eventName, const std::string& json) = 0;
  virtual void setThinkingDataUserProperty(const std::string& json) = 0;
  virtual void setThinkingDataUserOnce(const std::string& json) = 0;

  // Device tools.
  virtual void androidVibrator(int milliseconds) = 0;
  virtual std::string getChannelName(const std::string& key) = 0;
  virtual std::string getVerName() = 0;
  virtual void downloadApk(const std::string& url) = 0;

 protected:
  /// Implementations call it when they post a message or a video's state changes.
  static void announceNews();
};
