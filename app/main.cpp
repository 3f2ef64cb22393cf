// Brick Volley: boots the game. The window arrives with the SDL backend; until then it boots
// headless, logs what it read, and exits (1 when the boot failed).
#include <filesystem>
#include <memory>
#include <string>

#include "boot/gameRoot.h"
#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/storage/Storage.h"
#include "scene/BootScene.h"

namespace {
// An installed game carries its data beside the binary; a build uses the source tree's.
std::string findAssets() {
  std::error_code ec;
  const auto beside = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "assets";
  if (!ec && std::filesystem::is_directory(beside, ec)) return beside.string();
  return BV_SOURCE_ASSETS;
}

void logTables(const gameRoot& root) {
  Debug::Log("boot: " + std::to_string(root.langXML.size()) + " texts, " +
             std::to_string(root.mapBaseXMLDict.size()) + " levels, " +
             std::to_string(root.mainMapListXMLDict.size()) + " map nodes, " +
             std::to_string(root.dapjuXmlDict.size()) + " props, " +
             std::to_string(root.zhangaiXmlDict.size()) + " obstacles, " +
             std::to_string(root.mapStarRewardDict.size()) + " star rewards, " +
             std::to_string(root.mapButtleDateDict.size()) + " ball skins");
}
}  // namespace

int main() {
  Engine engine(std::make_unique<HeadlessPlatform>());
  Storage::setStreamingAssetsPath(findAssets());
  gameRoot* root = BootScene::Build();
  engine.stepUntil([root] { return root->bootState == BootState::Finished || root->bootState == BootState::Failed; },
                   30.0);
  if (root->bootState != BootState::Finished) {
    Debug::LogError("boot: did not finish (step " + std::to_string(root->bootStep) + "): " + root->bootError);
    return 1;
  }
  logTables(*root);
  return 0;
}
