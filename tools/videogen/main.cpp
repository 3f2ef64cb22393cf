// videogen: records the props' tutorial clips through the real game in an SDL window (run it
// under xvfb-run) and writes them as <out>/<video>.mp4, named by the prop table. `make videos`
// runs it over every prop; the clips are committed under assets/video/.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/platform/sdl/SdlPlatform.h"
#include "tools/videogen/ClipEncoder.h"
#include "tools/videogen/PropDemo.h"

namespace {
// Each prop's aim after it was used: a sweep that shows the aim line, ending on a shot that
// meets many bricks of its unlock level.
const std::map<int, PropDemo::Script> kScripts = {
    {1, {1, 330, 12}}, {2, {2, 35, 345}}, {3, {3, 330, 8}}, {4, {4, 30, 352}}, {5, {5, 335, 15}},
};

// The video name of every prop in the table, by id.
std::map<int, std::string> propVideos(const std::string& assets, std::string& problem) {
  std::map<int, std::string> videos;
  pugi::xml_document doc;
  const std::string file = assets + "/xml/other/daoju.xml";
  if (!doc.load_file(file.c_str())) {
    problem = "cannot read " + file;
    return videos;
  }
  for (pugi::xml_node item : doc.child("root").children("item")) {
    const std::string video = item.attribute("video").value();
    // A name, not a path: the clip is written into the output folder only.
    if (!video.empty() && video.find('/') == std::string::npos)
      videos[item.attribute("id").as_int()] = video;
  }
  return videos;
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app("videogen: records the props' tutorial clips through the real game");
  PropDemo::Settings demo;
  demo.assets = "assets";
  demo.art = BV_GENERATED_ASSETS;
  ClipEncoder::Settings clip;
  std::string out = "assets/video";
  std::vector<int> props;
  app.add_option("--assets", demo.assets, "the shipped data folder")->check(CLI::ExistingDirectory);
  app.add_option("--art", demo.art, "the generated art folder")->check(CLI::ExistingDirectory);
  app.add_option("--out", out, "where the clips are written");
  app.add_option("--props", props, "prop ids to record (default: every prop with a video)");
  app.add_option("--ffmpeg", clip.ffmpeg, "the ffmpeg program");
  CLI11_PARSE(app, argc, argv);
  clip.framesPerSecond = demo.framesPerSecond;

  std::string problem;
  const std::map<int, std::string> videos = propVideos(demo.assets, problem);
  if (!problem.empty()) {
    std::cerr << "videogen: " << problem << "\n";
    return 1;
  }
  if (props.empty())
    for (const auto& [id, name] : videos) props.push_back(id);
  std::filesystem::create_directories(out);
  int failed = 0;
  for (int id : props) {
    const auto video = videos.find(id);
    const auto script = kScripts.find(id);
    if (video == videos.end() || script == kScripts.end()) {
      std::cerr << "videogen: prop " << id << " has no video or no script\n";
      ++failed;
      continue;
    }
    const std::string path = out + "/" + video->second + ".mp4";
    ClipEncoder encoder(clip, path);
    problem = PropDemo(demo).record(script->second,
                                    [&](const FramePixels& frame) { return encoder.add(frame); });
    const std::string encoded = encoder.finish();
    if (problem.empty()) problem = encoded;
    if (!problem.empty()) {
      std::cerr << "videogen: " << path << ": " << problem << "\n";
      ++failed;
      continue;
    }
    std::cerr << "videogen: " << path << " (" << std::filesystem::file_size(path) / 1024
              << " KiB)\n";
  }
  return failed == 0 ? 0 : 1;
}
