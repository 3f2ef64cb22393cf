#include "boot/globalData.h"

std::string globalData::configCDNUrl() {
  return configCDNHost.empty() ? std::string() : configCDNHost + "/marlowen/apk/marlowen.json";
}

std::string globalData::myvideoCN_dyCDNUrlDefault() {
  return videoCDNHost.empty() ? std::string() : videoCDNHost + "/marlowen/newvideo/";
}
