#pragma once
// The shipped data with its tutorial clips left out, as a build without them would have it: the
// game's folders (Lang/, xml/...) linked into a folder of their own, which stands in for the
// assets while alive.
#include <filesystem>

#include "engine/storage/Storage.h"
#include "harness/TempDir.h"

class AssetsWithoutClips {
 public:
  AssetsWithoutClips() {
    for (const auto& entry : std::filesystem::directory_iterator(BV_SOURCE_ASSETS))
      if (entry.path().filename() != "video")
        std::filesystem::create_directory_symlink(entry.path(),
                                                  m_folder.file(entry.path().filename().string()));
    Storage::setStreamingAssetsPath(m_folder.path());
  }
  ~AssetsWithoutClips() { Storage::setStreamingAssetsPath(BV_SOURCE_ASSETS); }
  AssetsWithoutClips(const AssetsWithoutClips&) = delete;
  AssetsWithoutClips& operator=(const AssetsWithoutClips&) = delete;

 private:
  TempDir m_folder;
};
