/*
 * Fetches the props' tutorial clips into the persistent folder and chains the fetches.
 * CheckLoadSkillVideo picks the next clip worth having and OnDownLoadVideo fetches it by download
 * or by copy. When a file is in place, OnVideoKept tells the open tutorial window and calls
 * CheckLoadSkillVideo again, so the chain runs on until a fetch fails or no further clip is
 * wanted. The videoloading flag is what keeps two fetches from overlapping.
 */
#include "hud/PlayVideoManager.h"

#include <filesystem>
#include <map>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/core/Debug.h"
#include "engine/storage/Storage.h"
#include "hud/UIGuideCon.h"
#include "profile/NetLiving.h"

WebRequest::Limits PlayVideoManager::DownloadLimits() {
  WebRequest::Limits limits;
  // Clips are a few megabytes; a slow line may take a while, a stalled one fails fast.
  limits.totalTimeoutMs = 120'000;
  limits.maxBytes = 32u << 20;
  return limits;
}

void PlayVideoManager::Awake() {
  Instance = this;
}

void PlayVideoManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::string PlayVideoManager::VideoPath(const std::string& sVideoName) {
  return Storage::persistentDataPath() + "/" + sVideoName;
}

std::string PlayVideoManager::BundledVideoPath(const std::string& sVideoName) {
  return Storage::streamingAssetsPath() + "/video/" + sVideoName;
}

bool PlayVideoManager::HasVideo(const std::string& sVideoName) {
  std::error_code ec;
  return std::filesystem::is_regular_file(VideoPath(sVideoName), ec);
}

void PlayVideoManager::CheckLoadSkillVideo(std::shared_ptr<NetLiving> hero) {
  // A null hero keeps the one from the last call, which is how OnVideoKept continues the chain.
  if (hero) m_hero = std::move(hero);
  if (!m_hero || !gameRoot::inst) return;
  const auto& held = m_hero->userData.szSkillData;
  if (held.size() > 4) return;
  // Ordered by unlock level, so begin() is the lowest: with clips missing for levels 12 and 5, the
  // one for 5 is fetched. Of two props on one level the first met is kept.
  std::map<int, std::string> missingByLevel;
  for (const auto& [id, prop] : gameRoot::inst->dapjuXmlDict) {
    if (prop.nLockLv == 0 || held.contains(id)) continue;
    const std::string name = prop.sVideo + ".mp4";
    if (!HasVideo(name)) missingByLevel.emplace(prop.nLockLv, name);
  }
  if (missingByLevel.empty()) return;
  OnDownLoadVideo(missingByLevel.begin()->second);
}

void PlayVideoManager::OnDownLoadVideo(const std::string& sVideoName) {
  if (HasVideo(sVideoName)) {
    PlayVideo(sVideoName);
    return;
  }
  if (videoloading) return;
  const std::string base = globalData::myvideoCN_dyCDNUrlDefault();
  file = sVideoName;
  file_SaveUrl = VideoPath(sVideoName);
  if (base.empty()) {
    urlPath = BundledVideoPath(sVideoName);
    StartCoroutine(CopyBundled(urlPath, file_SaveUrl));
    return;
  }
  urlPath = base + sVideoName;
  StartCoroutine(DownFile(urlPath, file_SaveUrl));
}

// The strings are taken by value because the coroutine outlives the call that starts it.
Routine PlayVideoManager::DownFile(std::string url, std::string path) {
  videoloading = true;
  auto request = WebRequest::Download(url, path, DownloadLimits());
  co_await WaitFor(request);
  // Cleared before OnVideoKept, or OnDownLoadVideo would turn away the next fetch.
  videoloading = false;
  if (!request->ok()) {
    Debug::LogError("PlayVideoManager: download failed: " + request->error());
    co_return;
  }
  Debug::Log("PlayVideoManager: downloaded " + path);
  OnVideoKept();
}

Routine PlayVideoManager::CopyBundled(std::string from, std::string path) {
  videoloading = true;
  // Like a download, the copy ends in a later frame, so the chain fetches one video a frame.
  co_await NextFrame();
  std::string bytes;
  const std::string missing = Storage::readRegularFile(from, bytes, DownloadLimits().maxBytes);
  // Both storage calls are read as returning a problem text that is empty on success; nothing is
  // written after a failed read.
  const std::string problem = missing.empty() ? Storage::writeFileAtomic(path, bytes) : "";
  videoloading = false;
  if (!missing.empty()) {
    // A build without its clips plays as a phone without network: the preview stays.
    Debug::Log("PlayVideoManager: no video server set and no shipped clip: " + missing);
    co_return;
  }
  if (!problem.empty()) {
    Debug::LogError("PlayVideoManager: cannot keep the shipped clip: " + problem);
    co_return;
  }
  OnVideoKept();
}

void PlayVideoManager::OnVideoKept() {
  // The window goes first, so a clip it still lacks is asked for ahead of the next one in the
  // chain.
  PlayVideo(file);
  CheckLoadSkillVideo(nullptr);
}

void PlayVideoManager::PlayVideo(const std::string&) {
  if (UIGuideCon* window = UIGuideCon::inst; window && window->isShowing()) window->PlayVideo();
}
