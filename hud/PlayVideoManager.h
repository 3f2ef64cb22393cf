#pragma once
// The store of the props' tutorial videos: fetches them into the persistent folder, strictly one
// at a time, ahead of need and on demand: downloaded from the video server when one is set,
// otherwise copied from the clips shipped in the assets' "video" folder. Either way the file is
// written under a temporary name and takes the video's name only when whole, so a file under
// that name is always a complete video.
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

  /// A download or a copy of a shipped clip is running.
  bool videoloading = false;
  /// Target path, source (an address or the shipped file) and file name of the running (or
  /// last) fetch.
  std::string file_SaveUrl;
  std::string urlPath;
  std::string file;

  /// Where the video `sVideoName` ("name.mp4") is kept.
  static std::string VideoPath(const std::string& sVideoName);
  static bool HasVideo(const std::string& sVideoName);
  /// Where the game's own copy of `sVideoName` is shipped.
  static std::string BundledVideoPath(const std::string& sVideoName);

  /// Fetches the video of the lowest unlock level among the props `hero` does not hold yet,
  /// unless the player already holds more than 4 props.
  void CheckLoadSkillVideo(std::shared_ptr<NetLiving> hero);
  /// Plays the video when it is here; otherwise fetches it unless a fetch is running.
  void OnDownLoadVideo(const std::string& sVideoName);
  /// Tells the tutorial window to play its video (the argument is not used).
  void PlayVideo(const std::string& sVideoName);

  void Awake() override;
  void OnDestroy() override;

 private:
  Routine DownFile(std::string url, std::string path);
  Routine CopyBundled(std::string from, std::string path);
  // The fetched video is in place: play it and fetch the next missing one.
  void OnVideoKept();

  std::shared_ptr<NetLiving> m_hero;
};
