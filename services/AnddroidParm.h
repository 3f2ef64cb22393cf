#pragma once
// The remote parameters the game reads, with the built-in values in force until the remote
// file arrives (and when it never does). The file is fetched once at start from
// `globalData::configCDNUrl()` (nothing is fetched while that is empty) and applied key by key.
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "engine/sched/Routine.h"

/// One channel's build, as the remote file lists it.
struct apkchanneldata {
  std::string channelname;
  int apkautoupdate = 0;
  std::string apkver;
  std::string apkurl;
};

class AnddroidParm : public Behaviour<AnddroidParm> {
 public:
  static inline AnddroidParm* inst = nullptr;

  /// Bounds of the parameter file's download: a small JSON object.
  static WebRequest::Limits DownloadLimits();

  /// Below this frontier level the in-level video rewards are granted without a video.
  int adsRewardLevelDefault = 3;
  /// Diamonds per free-diamonds video; also the undo's price.
  int lvupRewardNumDefault = 20;
  /// Free-diamonds videos per day.
  int myFreeVideoRewardNum = 10;
  /// Seconds the update offer stays open after the first check.
  int apkupdatechecklong = 28800;
  /// The builds of each channel by channel name.
  std::map<std::string, apkchanneldata> apkchannerList;

  /// Starts the parameter file's download; when it has been applied, the root's update check.
  void HttpDownloadFile1();
  /// Applies a parsed file key by key; false when it stopped at a key it could not read (keys
  /// before it keep their new values) or when `jo` is not an object.
  bool Msg(const nlohmann::ordered_json& jo);
  /// Running until the file has been applied or given up.
  bool isDownloading() const { return m_downloading; }

  void Awake() override { inst = this; }
  void OnDestroy() override {
    if (inst == this) inst = nullptr;
  }

 private:
  Routine download(std::string url);
  bool m_downloading = false;
};
