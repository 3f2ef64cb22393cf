#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/storage/Storage.h"
#include "harness/TempDir.h"

namespace {
// Puts a folder first on PATH for one test.
class PathPrefix {
 public:
  explicit PathPrefix(const std::string& folder) {
    const char* path = std::getenv("PATH");
    m_old = path ? path : "";
    setenv("PATH", (folder + ":" + m_old).c_str(), 1);
  }
  ~PathPrefix() { setenv("PATH", m_old.c_str(), 1); }

 private:
  std::string m_old;
};
}  // namespace

// The browser opener sees an accepted address as one argument, exactly as given: no shell
// splits or expands it on the way.
TEST(SdlPlatform, AnAcceptedAddressReachesTheOpenerAsOneUnchangedArgument) {
  TempDir folder;
  const std::string record = folder.file("args");
  {
    std::ofstream opener(folder.file("xdg-open"));
    opener << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record << ".tmp'\nmv '" << record
           << ".tmp' '" << record << "'\n";
  }
  std::filesystem::permissions(folder.file("xdg-open"), std::filesystem::perms::owner_all);
  PathPrefix path(folder.path());

  SdlPlatform::Options options;
  options.hidden = true;
  auto platform = SdlPlatform::create(options);
  ASSERT_TRUE(platform) << "no window: run under xvfb-run";
  Engine engine(std::move(platform));
  const std::string url = "https://example.org/a?b=1&c=$HOME;d=$(id)*#top";
  ASSERT_TRUE(Application::OpenURL(url));
  // The opener runs in a process of its own.
  for (int i = 0; i < 500 && !std::filesystem::exists(record); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::string seen;
  ASSERT_TRUE(Storage::readFile(record, seen)) << "the fake opener never ran";
  EXPECT_EQ(seen, "1\n" + url + "\n");
}
