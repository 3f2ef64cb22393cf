/*
 * Plays the native SDK's part with two flags, a message queue and a log file. A video goes from
 * available to playing to ended, and the steps post text messages that wait until takeMessages
 * collects them. Analytics calls skip the queue: they become JSON lines, stamped with the time and
 * appended to the file at once.
 */
#include "services/DesktopSdk.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/storage/Storage.h"
#include "profile/DateTime.h"

#ifndef BV_CHANNEL_NAME
#define BV_CHANNEL_NAME ""
#endif
#ifndef BV_VERSION_NAME
#define BV_VERSION_NAME ""
#endif

namespace {
using Json = nlohmann::ordered_json;

// The record as an object when it is JSON, else as the text it is.
Json recordValue(const std::string& json) {
  // The `false` turns parse exceptions off; bad input comes back as a discarded value. {"a":1} is
  // nested as an object, while plain abc is kept as the string "abc".
  Json value = Json::parse(json, nullptr, false);
  return value.is_discarded() ? Json(json) : value;
}

std::string timeStamp() {
  const DateTime now = DateTime::Now();
  char millis[8];
  // A millisecond is 10,000 ticks: 1,230,000 ticks print as ".123". %03d keeps the leading zeros,
  // so 5 ms is ".005".
  std::snprintf(millis, sizeof millis, ".%03d", static_cast<int>(now.fractionTicks() / 10'000));
  return now.toDisplayText() + millis;
}

// A full file moves aside to ".1", so the records never take more than twice the limit.
void rotateWhenFull(const std::string& path) {
  std::error_code ec;
  // Before the first record there is no file; the error code then ends the function instead of an
  // exception. The size is tested before the append, so the last record may carry a file past the
  // limit.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || static_cast<long long>(size) < DesktopSdk::kAnalyticsMaxBytes) return;
  std::filesystem::rename(path, path + ".1", ec);
  // After a failed rename the records keep going to the full file, and the next append tries
  // again.
  if (ec) Debug::LogError("[services] cannot rotate " + path + ": " + ec.message());
}

void appendLine(Json line) {
  // The JSON type keeps insertion order, so the time comes last in the line.
  line["time"] = timeStamp();
  const std::string path = DesktopSdk::analyticsPath();
  rotateWhenFull(path);
  std::ofstream out(path, std::ios::app | std::ios::binary);
  // An indent of -1 keeps the record on one line, which the one-object-a-line format needs.
  // `replace` substitutes invalid UTF-8, where the default would throw.
  out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  if (!out) Debug::LogError("[services] cannot append to " + path);
}
}  // namespace

std::string DesktopSdk::analyticsPath() {
  return Storage::persistentDataPath() + "/" + kAnalyticsFile;
}

void DesktopSdk::initAds(bool debug) {
  Debug::Log(std::string("[services] DesktopSdk: ads ready") + (debug ? " (debug)" : ""));
  post("INIT_SUCCEED");
}

void DesktopSdk::showRewardVideo() {
  if (!m_videoAvailable || m_playing) {
    post("REWARD_PLAY_ERROR");
    return;
  }
  // Starting a video uses it up; another has to be made available before the next request can
  // succeed.
  m_videoAvailable = false;
  m_playing = true;
  post("REWARD_OPEN");
}

void DesktopSdk::agreeGDPR(bool isAuthorization) {
  m_consent.push_back(isAuthorization);
}

std::vector<std::string> DesktopSdk::takeMessages() {
  // Swaps in an empty list, so a message is handed over once.
  return std::exchange(m_messages, {});
}

void DesktopSdk::logAdjustEvent(const std::string& token) {
  // A braced list of pairs that start with a string becomes a JSON object, not an array.
  appendLine({{"kind", "attribution"}, {"token", token}});
}

void DesktopSdk::logThinkingDataEvent(const std::string& eventName, const std::string& json) {
  appendLine({{"kind", "event"}, {"name", eventName}, {"data", recordValue(json)}});
}

void DesktopSdk::setThinkingDataUserProperty(const std::string& json) {
  appendLine({{"kind", "user"}, {"data", recordValue(json)}});
}

void DesktopSdk::setThinkingDataUserOnce(const std::string& json) {
  appendLine({{"kind", "user_once"}, {"data", recordValue(json)}});
}

void DesktopSdk::androidVibrator(int milliseconds) {
  Application::Vibrate(milliseconds);
}

std::string DesktopSdk::getChannelName(const std::string& key) {
  return key == "CHANNEL" ? BV_CHANNEL_NAME : "";
}

std::string DesktopSdk::getVerName() {
  return BV_VERSION_NAME;
}

void DesktopSdk::downloadApk(const std::string& url) {
  // The desktop build installs nothing by itself: the player gets the page in their browser
  // (which refuses anything but a plain https address) and installs it their own way.
  m_downloads.push_back(url);
  Application::OpenURL(url);
}

void DesktopSdk::setVideoAvailable(bool available) {
  // Setting the same state again is no news and wakes nobody.
  if (available == m_videoAvailable) return;
  m_videoAvailable = available;
  // Only loading has a message. Losing the video still announces news, so a sleeping
  // RewardVideoStandIn wakes and can load another.
  if (available)
    post("REWARD_LOADED");
  else
    announceNews();
}

void DesktopSdk::completeVideo() {
  endVideo("REWARD_COMPLETE");
}
void DesktopSdk::closeVideoEarly() {
  endVideo("REWARD_CLOSE");
}
void DesktopSdk::failVideo() {
  endVideo("REWARD_PLAY_ERROR");
}

void DesktopSdk::endVideo(const char* message) {
  // A video ends once: a close arriving after completion posts nothing.
  if (!m_playing) return;
  m_playing = false;
  post(message);
}
