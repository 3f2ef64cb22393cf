#pragma once
// The store of the props' tutorial videos: downloads them from the video server into the
// persistent folder, strictly one at a time, ahead of need and on demand. A download is written
// under a temporary name and takes the video's name only when whole, so a file under that name
// is always a complete video.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "engine/sched/Routine.h"

class NetLiving;

class PlayVideoManager : public Behaviour<PlayVideoManager> {
 public:
  static inline PlayVideoManager* Instance = nullptr;

  /// Bounds of one video download.
  static WebRequest::Limits DownloadLimits();

  /// A download is running.
  bool videoloading = false;
  /// Target path, source address and file name of the running (or last) download.
  std::string file_SaveUrl;
  std::string urlPath;
  std::string file;

  /// Where the video `sVideoName` ("name.mp4") is kept.
  static std::string VideoPath(const std::string& sVideoName);
  static bool HasVideo(const std::string& sVideoName);

  /// Downloads the video of the lowest unlock level among the props `hero` does not hold yet,
  /// unless the player already holds more than 4 props.
  void CheckLoadSkillVideo(std::shared_ptr<NetLiving> hero);
  /// Plays the video when it is here; otherwise downloads it unless a download is running.
  void OnDownLoadVideo(const std::string& sVideoName);
  /// Tells the tutorial window to play its video (the argument is not used).
  void PlayVideo(const std::string& sVideoName);

  void Awake() override;
  void OnDestroy() override;

 private:
  Routine DownFile(std::string url, std::string path);

  std::shared_ptr<NetLiving> m_hero;
};
