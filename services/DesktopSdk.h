#pragma once
// The native SDK's stand-in on the desktop. Rewarded videos are played by whoever shows the
// video overlay (or a test): make one available, then complete it, close it early or fail it.
// Analytics and attribution records are appended, one JSON object a line, to
// "analytics.jsonl" in the persistent folder, rotated at a megabyte with one older file kept.
// Vibration goes to the platform; channel and version name come from the build settings.
#include <string>
#include <vector>

#include "services/NativeSdk.h"

class DesktopSdk : public NativeSdk {
 public:
  /// Name of the analytics file in the persistent folder.
  static constexpr const char* kAnalyticsFile = "analytics.jsonl";
  /// Once the file holds this many bytes it becomes "analytics.jsonl.1" (replacing the older
  /// one) and a new file is begun.
  static constexpr long long kAnalyticsMaxBytes = 1 << 20;
  static std::string analyticsPath();

  void initAds(bool debug) override;
  bool hasRewardVideo() override { return m_videoAvailable; }
  void showRewardVideo() override;
  void agreeGDPR(bool isAuthorization) override;
  std::vector<std::string> takeMessages() override;

  void logAdjustEvent(const std::string& token) override;
  void logThinkingDataEvent(const std::string& eventName, const std::string& json) override;
  void setThinkingDataUserProperty(const std::string& json) override;
  void setThinkingDataUserOnce(const std::string& json) override;

  void androidVibrator(int milliseconds) override;
  std::string getChannelName(const std::string& key) override;
  std::string getVerName() override;
  void downloadApk(const std::string& url) override;

  // The video's side, for the overlay and tests.
  /// A video is loaded (sends "REWARD_LOADED") or no longer is.
  void setVideoAvailable(bool available);
  bool isPlayingVideo() const { return m_playing; }
  /// The playing video was watched to the end ("REWARD_COMPLETE").
  void completeVideo();
  /// The player closed the playing video before its end ("REWARD_CLOSE").
  void closeVideoEarly();
  /// The playing video broke off ("REWARD_PLAY_ERROR").
  void failVideo();
  /// Consent answers given so far, oldest first.
  const std::vector<bool>& consentAnswers() const { return m_consent; }
  /// Package downloads asked for.
  const std::vector<std::string>& downloads() const { return m_downloads; }

 private:
  void endVideo(const char* message);
  void post(std::string message) {
    m_messages.push_back(std::move(message));
    announceNews();
  }

  std::vector<std::string> m_messages;
  std::vector<bool> m_consent;
  std::vector<std::string> m_downloads;
  bool m_videoAvailable = false;
  bool m_playing = false;
};
