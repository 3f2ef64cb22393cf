// The offer of a newer build, from the channel list of the remote parameters.
#include <algorithm>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "engine/core/Debug.h"
#include "engine/platform/WebAddress.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIYesNo.h"
#include "profile/NetLiving.h"
#include "services/AnddroidParm.h"
#include "services/CommomUtils.h"

namespace {
std::string withoutDots(std::string version) {
  std::erase(version, '.');
  return version;
}
}  // namespace

void gameRoot::CheckUpdateApk() {
  if (!HeroPlayer || !AnddroidParm::inst) return;
  DateTime& started = HeroPlayer->userData.dStartUpdateApkTime;
  const DateTime now = DateTime::Now();
  if (started.isMinValue()) {
    started = now;
    return;
  }
  std::string channel = Plumet::CommomUtils::GetChannelName("CHANNEL");
  if (now.secondsSince(started) >= AnddroidParm::inst->apkupdatechecklong) {
    if (channel != "douyin") return;
    channel = "other";
  }
  ChangeChannerVer(channel);
}

bool gameRoot::ChangeChannerVer(std::string cname) {
  const auto& channels = AnddroidParm::inst->apkchannerList;
  const auto found = channels.find(cname);
  if (found == channels.end()) return false;
  const apkchanneldata& build = found->second;
  if (build.apkautoupdate != 1) return false;
  if (withoutDots(build.apkver) == withoutDots(Plumet::CommomUtils::GetVerName())) return false;
  // Installing a package from a downloaded address would run code nobody checked: the player
  // gets the page in the browser, and only a plain https one.
  if (const std::string problem = WebAddress::whyNotOpenable(build.apkurl); !problem.empty()) {
    Debug::LogError("gameRoot: update offer of channel " + cname + " dropped: " + problem);
    return false;
  }
  UIYesNo* window = UICanvasCon::inst ? UICanvasCon::inst->uiYesno.get() : nullptr;
  if (!window) return false;
  window->OnShowMsg(
      Language::GetLang(4019), Language::GetLang(10080), Language::GetLang(4020),
      [this](const std::string& url) {
        OnUpdateApk(url);
        return std::string();
      },
      Language::GetLang(4021), [](const std::string&) {}, build.apkurl);
  return true;
}

void gameRoot::OnUpdateApk(const std::string& szParam) {
  Plumet::CommomUtils::DownloadPromotionUrl(szParam);
}
