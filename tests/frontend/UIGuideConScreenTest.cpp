#include <gtest/gtest.h>

#include <set>

#include "hud/PlayVideoManager.h"
#include "hud/UIGuideCon.h"
#include "tests/frontend/WindowGame.h"

namespace {
int distinctColours(const FramePixels& f, int x0, int y0, int x1, int y1) {
  std::set<unsigned> colours;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const Color c = f.at(x, y);
      colours.insert(unsigned(c.r * 15) << 8 | unsigned(c.g * 15) << 4 | unsigned(c.b * 15));
    }
  }
  return static_cast<int>(colours.size());
}
}  // namespace

// The tutorial window in a real window, with a frame of the prop's shipped clip showing.
TEST(UIGuideCon, ShowsADecodedFrameOfThePropsVideo) {
  WindowGame w;
  ASSERT_TRUE(w.ok()) << "no window: run under xvfb-run";
  GameScene scene;
  ASSERT_TRUE(w.boot(scene));

  // With no video server set, the store copies the game's own clip of the first prop.
  const daojuXML* prop = scene.root->dapjuXmlDict.find(1);
  ASSERT_TRUE(prop);
  ASSERT_TRUE(w.stepUntil([&] { return PlayVideoManager::HasVideo(prop->sVideo + ".mp4"); }, 2));
  UIGuideCon* window = UIGuideCon::inst;
  ASSERT_TRUE(window);
  window->OpenUI(scene.root->HeroPlayer, 1);
  ASSERT_TRUE(w.stepUntil([&] { return !window->sNowPlayVideo.empty(); }, 2));
  w.advance(0.5);

  const FramePixels& frame = w.capture("tutorial-video");
  // The clip's board fills the picture (a box of 800 x 620 canvas units, 195 above the centre):
  // many colours inside, the plain window body below it.
  const int cx = frame.width / 2;
  const int cy = frame.height / 2 - frame.height * 200 / 1920;
  const int halfW = frame.width * 380 / 1080, halfH = frame.height * 210 / 1920;
  EXPECT_GT(distinctColours(frame, cx - halfW, cy - halfH, cx + halfW, cy + halfH), 20);
  const int bodyY = frame.height / 2 + frame.height * 380 / 1920;
  EXPECT_LT(distinctColours(frame, cx - halfW, bodyY - 10, cx + halfW, bodyY + 10), 4);
}
