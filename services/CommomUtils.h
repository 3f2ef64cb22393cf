#pragma once
// The device-tools wrapper of the native SDK.
#include <string>

namespace Plumet {

class CommomUtils {
 public:
  static void Vibrator(int milliseconds);
  /// The build's value of `key` ("CHANNEL" gives the distribution channel); "" when none.
  static std::string GetChannelName(const std::string& key);
  /// The build's version name, for example "1.2.3".
  static std::string GetVerName();
  /// Downloads and installs the app package at `url`.
  static void DownloadPromotionUrl(const std::string& url);
};

}  // namespace Plumet
