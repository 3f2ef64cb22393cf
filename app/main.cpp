// Brick Volley: opens the window, boots the game and runs the frame loop until the window
// closes. Without a display (or when no window opens) it says so on stderr, boots headless,
// logs what it read, and exits: 0 when the boot finished, 1 when it failed.
//   brickvolley [--config-host http(s)://HOST[:PORT]] [--video-host http(s)://HOST[:PORT]]
#include <CLI/CLI.hpp>
#include <filesystem>
#include <memory>
#include <string>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/Engine.h"
#include "engine/core/Debug.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/storage/Storage.h"
#include "gameplay/GameContrl.h"
#include "scene/BoardScene.h"
#include "scene/SoundScene.h"

namespace {
// An installed game carries its data beside the binary; a build uses the source tree's data
// and the art the build generated.
std::string besideBinary(const char* folder, const char* fallback) {
  std::error_code ec;
  const auto beside = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / folder;
  if (!ec && std::filesystem::is_directory(beside, ec)) return beside.string();
  return fallback;
}

void logTables(const gameRoot& root) {
  Debug::Log("[boot] " + std::to_string(root.langXML.size()) + " texts, " +
             std::to_string(root.mapBaseXMLDict.size()) + " levels, " +
             std::to_string(root.mainMapListXMLDict.size()) + " map nodes, " +
             std::to_string(root.dapjuXmlDict.size()) + " props, " +
             std::to_string(root.zhangaiXmlDict.size()) + " obstacles, " +
             std::to_string(root.mapStarRewardDict.size()) + " star rewards, " +
             std::to_string(root.mapButtleDateDict.size()) + " ball skins");
}

std::unique_ptr<Platform> openBackend(bool& windowed) {
  SdlPlatform::Options options;
  options.resourceFolder = besideBinary("art", BV_GENERATED_ASSETS);
  if (auto sdl = SdlPlatform::create(options)) {
    windowed = true;
    return sdl;
  }
  Debug::LogError("[app] no window to play in: booting headless to check the data, then exiting");
  windowed = false;
  return std::make_unique<HeadlessPlatform>();
}

// The remote servers for this run; unset ones come from the preferences at boot.
void addHostOptions(CLI::App& app) {
  const CLI::Validator server(
      [](std::string& text) {
        std::string problem;
        text = globalData::CheckedHost(text, problem);
        return problem;
      },
      "http(s)://HOST[:PORT]");
  app.add_option("--config-host", globalData::configCDNHost,
                 "server of the remote parameter file (overrides the preference \"" +
                     std::string(globalData::kConfigHostKey) + "\")")
      ->transform(server);
  app.add_option("--video-host", globalData::videoCDNHost,
                 "server of the tutorial videos (overrides the preference \"" +
                     std::string(globalData::kVideoHostKey) + "\")")
      ->transform(server);
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Brick Volley: a brick-breaking ball game");
  addHostOptions(app);
  CLI11_PARSE(app, argc, argv);
  bool windowed = false;
  Engine engine(openBackend(windowed));
  Storage::setStreamingAssetsPath(besideBinary("assets", BV_SOURCE_ASSETS));
  SoundScene::Build();
  const GameScene scene = buildGameScene();
  gameRoot* root = scene.root;
  engine.stepUntil(
      [root] {
        return root->bootState == BootState::Finished || root->bootState == BootState::Failed;
      },
      30.0);
  if (root->bootState != BootState::Finished) {
    Debug::LogError("[boot] did not finish (step " + std::to_string(root->bootStep) +
                    "): " + root->bootError);
    return 1;
  }
  logTables(*root);
  if (!windowed) return 0;
  // Until the lobby opens levels, the game goes straight into the first one.
  if (GameContrl::inst) GameContrl::inst->OnStartGuanKaGame(1, 1);
  return engine.run();
}
