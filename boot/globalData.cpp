/*
 * Fills the two remote hosts from stored preferences and builds download addresses from them. A
 * stored host is kept only if CheckedHost accepts it as a server origin. An empty host gives an
 * empty address.
 */
#include "boot/globalData.h"

#include "engine/core/Debug.h"
#include "engine/platform/WebAddress.h"
#include "engine/storage/PlayerPrefs.h"

std::string globalData::configCDNUrl() {
  return configCDNHost.empty() ? std::string() : configCDNHost + "/marlowen/apk/marlowen.json";
}

std::string globalData::myvideoCN_dyCDNUrlDefault() {
  return videoCDNHost.empty() ? std::string() : videoCDNHost + "/marlowen/newvideo/";
}

// Drops one trailing slash because the address builders append paths that begin with their own.
std::string globalData::CheckedHost(const std::string& host, std::string& problem) {
  std::string origin = host;
  if (!origin.empty() && origin.back() == '/') origin.pop_back();
  problem = WebAddress::whyNotServerOrigin(origin);
  return problem.empty() ? origin : std::string();
}

void globalData::ReadHostSettings() {
  const std::pair<const char*, std::string*> hosts[] = {
      {kConfigHostKey, &configCDNHost},
      {kVideoHostKey, &videoCDNHost},
  };
  for (const auto& [key, host] : hosts) {
    // A host that is already set wins over its preference, so this must run after any other way of
    // setting it.
    if (!host->empty() || !PlayerPrefs::HasKey(key)) continue;
    const std::string stored = PlayerPrefs::GetString(key);
    if (stored.empty()) continue;
    std::string problem;
    *host = CheckedHost(stored, problem);
    if (!problem.empty()) {
      Debug::LogError(std::string("[boot] preference \"") + key + "\" is not a server (" + problem +
                      "): nothing is fetched from it");
    }
  }
}
