// The tutorial clips the game ships, one for each video the prop table names, decode into
// pictures of the game.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/video/VideoDecoder.h"

namespace {
// Lists the "video" attribute of each item in the prop table, in table order. An item without that
// attribute adds an empty name, and a table that fails to load leaves the list empty, which the
// count check in the test then reports.
std::vector<std::string> propVideos() {
  std::vector<std::string> names;
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(BV_SOURCE_ASSETS "/xml/other/daoju.xml"));
  for (pugi::xml_node item : doc.child("root").children("item"))
    names.push_back(item.attribute("video").value());
  return names;
}

// Counts distinct colours after cutting each channel to its top 4 bits, so slight compression
// noise does not pass for detail. A pixel (255, 128, 16) becomes 0xF81.
size_t clipColours(const VideoFrame& f) {
  std::set<unsigned> seen;
  for (size_t i = 0; i + 3 < f.rgba.size(); i += 4)
    seen.insert(unsigned(f.rgba[i] >> 4) << 8 | unsigned(f.rgba[i + 1] >> 4) << 4 |
                (f.rgba[i + 2] >> 4));
  return seen.size();
}
}  // namespace

TEST(VideoDecoder, EveryShippedPropClipDecodesIntoAShortPortraitFilm) {
  const std::vector<std::string> names = propVideos();
  // Without a fixed count, an empty list would skip the loop and the test would pass having
  // decoded nothing.
  ASSERT_EQ(names.size(), 5u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string path = BV_SOURCE_ASSETS "/video/" + name + ".mp4";
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_LT(std::filesystem::file_size(path), 400u * 1024);
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.open(path, false)) << decoder.error();
    VideoFrame frame, first;
    int frames = 0;
    size_t mostColours = 0;
    bool moved = false;
    while (decoder.next(frame)) {
      ASSERT_EQ(frame.width, 270);
      ASSERT_EQ(frame.height, 480);
      if (frames++ == 0) first = frame;
      moved |= frame.rgba != first.rgba;
      mostColours = std::max(mostColours, clipColours(frame));
    }
    EXPECT_TRUE(decoder.error().empty()) << decoder.error();
    // Read after next() has returned false, so this relies on the last picture's time still being
    // in the frame.
    EXPECT_GE(frame.seconds, 3.0);
    EXPECT_LE(frame.seconds, 6.0);
    // 45 pictures, as many as 3 s hold at 15 a second.
    EXPECT_GE(frames, 15 * 3);
    EXPECT_TRUE(moved);
    EXPECT_GT(mostColours, 50u);
  }
}
