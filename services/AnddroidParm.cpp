/*
 * Downloads a small JSON file and copies its values over the built-in ones. HttpDownloadFile1
 * starts the coroutine, which waits for the request, parses the text and hands it to Msg; the
 * update check runs only after Msg has accepted everything. On a failure the fields not yet
 * reached keep their earlier values.
 */
#include "services/AnddroidParm.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/core/Debug.h"

namespace {
using Json = nlohmann::ordered_json;

// A number key's value read from its text as a decimal integer: 20 and "20" are read, 2.5,
// "2x", true or an object are not.
bool readInt(const Json& value, int& out) {
  std::string text;
  if (value.is_string()) {
    text = value.get<std::string>();
  } else if (value.is_number_integer()) {
    text = value.dump();
  } else {
    return false;
  }
  const char* end = text.data() + text.size();
  int parsed = 0;
  const auto [at, error] = std::from_chars(text.data(), end, parsed);
  // All the text must be consumed, which rejects "2x", and a number too large for int is reported
  // as an error. `out` is written only on success, so a bad value leaves the field as it was.
  if (error != std::errc() || at != end || text.empty()) return false;
  out = parsed;
  return true;
}

std::string textOf(const Json& record, const char* key) {
  const auto it = record.find(key);
  return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The channel object {"list": [...]}; false when it is not that shape.
bool readChannels(const Json& value, std::map<std::string, apkchanneldata>& out) {
  if (!value.is_object()) return false;
  const auto list = value.find("list");
  if (list == value.end() || !list->is_array()) return false;
  // Records are gathered in a local map and moved out at the end, so one bad record leaves the
  // caller's map untouched.
  std::map<std::string, apkchanneldata> channels;
  for (const Json& record : *list) {
    if (!record.is_object()) return false;
    apkchanneldata data;
    data.channelname = textOf(record, "channelname");
    data.apkver = textOf(record, "apkver");
    data.apkurl = textOf(record, "apkurl");
    if (const auto flag = record.find("apkautoupdate"); flag != record.end()) {
      if (!readInt(*flag, data.apkautoupdate)) return false;
    }
    // Records without a name are skipped, and of two with the same name the later one wins.
    if (!data.channelname.empty()) channels[data.channelname] = std::move(data);
  }
  out = std::move(channels);
  return true;
}
}  // namespace

WebRequest::Limits AnddroidParm::DownloadLimits() {
  WebRequest::Limits limits;
  limits.maxBytes = 64u << 10;
  return limits;
}

void AnddroidParm::HttpDownloadFile1() {
  const std::string url = globalData::configCDNUrl();
  Debug::Log("sCdnUrl:" + url);
  if (url.empty()) return;
  StartCoroutine(download(url));
}

// `url` is taken by value because the coroutine outlives the caller's string while it waits.
Routine AnddroidParm::download(std::string url) {
  m_downloading = true;
  auto request = WebRequest::Get(url, DownloadLimits());
  co_await WaitFor(request);
  // Cleared before the result is looked at, so each exit below leaves it false. Nothing after this
  // suspends, so Msg runs in the same step.
  m_downloading = false;
  if (!request->ok()) {
    Debug::LogError("AnddroidParm: no remote parameters: " + request->error());
    co_return;
  }
  if (request->text().empty()) co_return;
  // Exceptions are off: malformed text gives a discarded value, which is not an object, and Msg
  // refuses it.
  const Json jo = Json::parse(request->text(), nullptr, false);
  if (!Msg(jo)) co_return;
  if (gameRoot::inst) gameRoot::inst->CheckUpdateApk();
}

bool AnddroidParm::Msg(const Json& jo) {
  if (!jo.is_object()) {
    Debug::LogError("AnddroidParm: the remote parameters are not a JSON object");
    return false;
  }
  // Read in this order, stopping at the first bad value. With adsRewardLevel 7 and lvupRewardNum
  // "x", the first field becomes 7, the others stay, and the channels are not read.
  const std::pair<const char*, int AnddroidParm::*> numbers[] = {
      {"adsRewardLevel", &AnddroidParm::adsRewardLevelDefault},
      {"lvupRewardNum", &AnddroidParm::lvupRewardNumDefault},
      {"myFreeVideoRewardNum", &AnddroidParm::myFreeVideoRewardNum},
      {"apkcheckupdatelong", &AnddroidParm::apkupdatechecklong},
  };
  for (const auto& [key, field] : numbers) {
    const auto it = jo.find(key);
    if (it == jo.end()) continue;
    if (!readInt(*it, this->*field)) {
      Debug::LogError(std::string("AnddroidParm: \"") + key + "\" is not an integer");
      return false;
    }
  }
  // A missing key keeps the current channels, while an empty list is valid and clears them.
  if (const auto it = jo.find("apkchannel"); it != jo.end() && !readChannels(*it, apkchannerList)) {
    Debug::LogError("AnddroidParm: \"apkchannel\" is not a channel list");
    return false;
  }
  return true;
}
