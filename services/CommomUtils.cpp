/*
 * Forwards device-tool calls to whichever SDK NativeSdk::inst() returns at that moment; nothing is
 * cached, so a replaced SDK serves the next call.
 */
#include "services/CommomUtils.h"

#include "services/NativeSdk.h"

namespace Plumet {

void CommomUtils::Vibrator(int milliseconds) {
  NativeSdk::inst().androidVibrator(milliseconds);
}

std::string CommomUtils::GetChannelName(const std::string& key) {
  return NativeSdk::inst().getChannelName(key);
}

std::string CommomUtils::GetVerName() {
  return NativeSdk::inst().getVerName();
}

void CommomUtils::DownloadPromotionUrl(const std::string& url) {
  NativeSdk::inst().downloadApk(url);
}

}  // namespace Plumet
