/*
 * Filters and forwards analytics calls to the shared native SDK object, keeping no state.
 */
#include "services/Analytics.h"

#include "services/NativeSdk.h"

namespace Plumet {

void Analytics::LogAdjustEvent(const std::string& token) {
  if (!token.empty()) NativeSdk::inst().logAdjustEvent(token);
}

// Both parts are required: an event with a name but empty json is dropped whole, without a log
// line.
void Analytics::SetThinkTrackEvent(const std::string& eventName, const std::string& json) {
  if (!eventName.empty() && !json.empty()) NativeSdk::inst().logThinkingDataEvent(eventName, json);
}

void Analytics::SetThinkUser(const std::string& json) {
  if (!json.empty()) NativeSdk::inst().setThinkingDataUserProperty(json);
}

void Analytics::SetThinkUserOnce(const std::string& json) {
  if (!json.empty()) NativeSdk::inst().setThinkingDataUserOnce(json);
}

}  // namespace Plumet
