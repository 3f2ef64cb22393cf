#pragma once
// The analytics wrapper of the native SDK. Empty arguments are not sent.
#include <string>

namespace Plumet {

class Analytics {
 public:
  static void LogAdjustEvent(const std::string& token);
  static void SetThinkTrackEvent(const std::string& eventName, const std::string& json);
  static void SetThinkUser(const std::string& json);
  static void SetThinkUserOnce(const std::string& json);
};

}  // namespace Plumet
