// assetgen: writes every picture and sound the game names into a build's assets folder.
//   assetgen <shipped assets folder> <output folder>
// The shipped tables (prop, obstacle, skin and map node icons) add the names that only data knows.
#include <filesystem>
#include <iostream>
#include <pugixml.hpp>
#include <set>
#include <string>

#include "tools/assetgen/ArtRecipes.h"
#include "tools/assetgen/SoundRecipes.h"

namespace fs = std::filesystem;

namespace {
// Paths without an extension, as the recipes expect them. "UI/image/gameui/daoju3" has no recipe
// of its own and gets a generic icon.
const char* const kPictures[] = {
    "UI/image/gameui/daoju3",
    "UI/image/gameui/k",
    "UI/image/gameui/k1",
    "UI/image/gameui/k2",
    "UI/image/gameui/k3",
    "UI/image/gameui/k4",
    "UI/image/gameui/k5",
    "UI/image/gameui/shipin",
    "UI/image/gameui/xxing",
    "UI/image/gameui/xxing1",
    "UI/image/mainui/gk",
    "UI/image/mainui/gk2",
    "UI/image/mainui/suo1",
    "UI/image/mainui/suo3",
    "UI/image/mainui/t_1",
    "UI/image/mainui/zs",
    "UI/image/store/hs",
    "UI/image/store/ls",
    "UI/image/store/mr_daojibut",
    "UI/image/store/xz_daojibut",
    "UI/image/store/tqk1",
    "UI/image/store/tqk2",
    "UI/image/store/tqk3",
    "UI/image/store/zsb",
    "UI/image/store/zsd",
    "UI/image/zs",
    "UI/image/common/panel",
    "UI/image/common/button",
    "UI/image/common/white",
    "UI/image/common/ball",
    "UI/image/common/aimline",
    "aimline",
    "image/logo_en",
    "image/logo_zh",
};

// The names from "bzq" to "zq" have no recipe and get a blip derived from the name, so a misspelt
// name would also yield a sound and no error.
const char* const kSounds[] = {
    "break", "bomb",    "laser",    "addbuttle", "start",   "warning", "pass",
    "dead",  "UI_open", "UI_close", "changeui",  "addbut",  "Horus",   "Time_Pause",
    "hit",   "break_1", "shoot",    "peizhuang", "shexian", "useitem", "bzq",
    "dy",    "hlszy",   "jffk",     "lz",        "rzfb",    "sczy",    "sd",
    "ts",    "xn",      "ygq",      "zq",        "bgm",
};

// Folder of each table's icons, by table file name.
struct IconSource {
  const char* file;
  const char* attribute;
  // The value from the table is appended directly, so the folder has to end in a slash.
  const char* folder;
};
// One row for each attribute to read, so a table with two picture attributes appears twice and is
// loaded twice. A clip name in "video" also yields a still picture of that name.
const IconSource kIconSources[] = {
    {"xml/other/daoju.xml", "icon", "UI/image/gameui/"},
    {"xml/other/daoju.xml", "video", "UI/image/gameui/"},
    {"xml/other/zhangai.xml", "icon", "UI/image/gameui/"},
    {"xml/other/Buttle.xml", "icon", "UI/image/store/buttle/"},
    {"xml/map/gk_basemap/mainmaplist.xml", "icon", "UI/image/mapicon/"},
};

void collectIcons(const fs::path& shipped, std::set<std::string>& out) {
  for (const IconSource& source : kIconSources) {
    pugi::xml_document doc;
    // A table that cannot be loaded is passed over without a message; the fixed pictures and the
    // other tables are still handled.
    if (!doc.load_file((shipped / source.file).c_str())) continue;
    for (pugi::xpath_node node :
         doc.select_nodes((std::string("//*[@") + source.attribute + "]").c_str())) {
      const std::string value = node.node().attribute(source.attribute).value();
      // Empty and "0" add no picture. A value containing ".." is left out because it could lead
      // outside the output folder once joined to a path. The set drops names that several rows
      // share.
      if (!value.empty() && value != "0" && value.find("..") == std::string::npos)
        out.insert(source.folder + value);
    }
  }
}

bool writePicture(const fs::path& out, const std::string& path) {
  // Appends the extension instead of replacing one, so a dot within a name is kept.
  const fs::path file = out / (path + ".png");
  fs::create_directories(file.parent_path());
  if (ArtRecipes::draw(path).savePng(file.string())) return true;
  std::cerr << "assetgen: cannot write " << file << "\n";
  return false;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: assetgen <shipped assets folder> <output folder>\n";
    // Exit code 2 means wrong arguments and 1 means that at least one file could not be written.
    return 2;
  }
  const fs::path shipped = argv[1], out = argv[2];
  std::set<std::string> pictures(std::begin(kPictures), std::end(kPictures));
  collectIcons(shipped, pictures);
  bool ok = true;
  // The call stands before `&& ok` so that it still runs after an earlier failure. The other way
  // round, the first failed picture would stop the rest from being written.
  for (const std::string& path : pictures) ok = writePicture(out, path) && ok;
  // The window icon goes straight into the output folder, so the folder is made here even if no
  // picture has created it.
  fs::create_directories(out);
  ok = ArtRecipes::appIcon().savePng((out / "icon.png").string()) && ok;
  fs::create_directories(out / "Audio");
  for (const char* name : kSounds) {
    const fs::path file = out / "Audio" / (std::string(name) + ".wav");
    if (!SoundRecipes::saveWav(SoundRecipes::make(name), file.string())) {
      std::cerr << "assetgen: cannot write " << file << "\n";
      ok = false;
    }
  }
  // Counts the names that were requested, including those that failed to write; the window icon is
  // not among them.
  std::cout << "assetgen: " << pictures.size() << " pictures and " << std::size(kSounds)
            << " sounds in " << out << "\n";
  return ok ? 0 : 1;
}
