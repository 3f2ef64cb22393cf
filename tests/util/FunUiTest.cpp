/*
 * Checks the parts of Fun that fit interface elements to the screen's shape and that load sprites.
 * The layout cases start a TestEngine of a chosen screen size, build a small tree with ui_test and
 * read the changed transform back. The sprite cases point SpriteLoader at a folder or at none;
 * that setting is shared by the process, so ResourceFolder clears it when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Sprite.h"
#include "harness/TempDir.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"
#include "tests/support/UiBuilder.h"
#include "util/Fun.h"

namespace {
// The first 24 bytes of a PNG: signature, then the header chunk with width and height.
void writePngHeader(const std::string& file, uint32_t w, uint32_t h) {
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  // PNG stores these numbers with the high byte first; 13 is the length of the header chunk's
  // data. No pixels follow, so a test can rely on the file's size but not on its picture.
  const unsigned char bytes[24] = {0x89,
                                   'P',
                                   'N',
                                   'G',
                                   '\r',
                                   '\n',
                                   0x1a,
                                   '\n',
                                   0,
                                   0,
                                   0,
                                   13,
                                   'I',
                                   'H',
                                   'D',
                                   'R',
                                   uint8_t(w >> 24),
                                   uint8_t(w >> 16),
                                   uint8_t(w >> 8),
                                   uint8_t(w),
                                   uint8_t(h >> 24),
                                   uint8_t(h >> 16),
                                   uint8_t(h >> 8),
                                   uint8_t(h)};
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

// Resources in <temp>/res, with room for a file beside them that must stay out of reach.
struct ResourceFolder {
  TempDir dir;
  std::string file(const std::string& name) const { return dir.path() + "/res/" + name; }
  ResourceFolder() { SpriteLoader::setResourceFolder(dir.path() + "/res"); }
  // This body runs before dir is destroyed, so the loader stops pointing at the folder before it
  // is deleted.
  ~ResourceFolder() { SpriteLoader::setResourceFolder(""); }
};
}  // namespace

TEST(FunUi, OnCheckUIScaleShrinksOnWideScreens) {
  struct Case {
    int w, h;
    float scale;
  };
  // The boundary is width / height = 0.7, itself included: 700 / 1000 shrinks and 699 / 1000 does
  // not. 1536 / 2048 is 0.75 and 1080 / 1920 is 0.5625.
  for (const Case& c : {Case{1536, 2048, 0.85f}, Case{1080, 1920, 1.0f}, Case{700, 1000, 0.85f},
                        Case{699, 1000, 1.0f}}) {
    TestEngine t(c.w, c.h);
    GameObject* go = ui_test::box("body", ui_test::canvas(), {0, 0}, {10, 10});
    // Starting from 2 shows that the scale is set, not multiplied, and that 1 is written on narrow
    // screens too.
    go->transform().setLocalScale({2, 2, 2});
    Fun::OnCheckUIScale(go);
    EXPECT_EQ(go->transform().localScale(), Vector3(c.scale)) << c.w << "x" << c.h;
  }
}

TEST(FunUi, OnCheckAnchoredPositionScalesYByTheWindowRootsHeight) {
  TestEngine t(1080, 2340);
  GameObject* root = ui_test::canvas("UICanvas");
  root->AddComponent<CanvasScaler>()->mode = CanvasScaler::ScaleMode::MatchWidth;
  // The panel in between shows that the height comes from the root canvas, not from the direct
  // parent.
  GameObject* banner = ui_test::box("banner", ui_test::box("panel", root, {0, 0}, {500, 500}),
                                    {30, -380}, {100, 100});
  auto* rt = banner->GetComponent<RectTransform>();
  rt->setAnchoredPosition3D({30, -380, 7});
  Fun::OnCheckAnchoredPosition(banner);
  // Matched by width, a 1080 x 2340 screen gives a root 2340 high against the reference 1920: -380
  // * 2340 / 1920 = -463.125.
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, -463.125f);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 30);
  EXPECT_FLOAT_EQ(rt->anchoredPosition3D().z, 7);

  // A letterboxed root keeps its reference height: nothing moves.
  GameObject* boxed = ui_test::box("boxed", ui_test::canvas("Other"), {0, -380}, {10, 10});
  Fun::OnCheckAnchoredPosition(boxed);
  EXPECT_FLOAT_EQ(boxed->GetComponent<RectTransform>()->anchoredPosition().y, -380);

  LogCapture log;
  Fun::OnCheckAnchoredPosition(nullptr);
  Fun::OnCheckAnchoredPosition(GameObject::Create("loose"));
  EXPECT_EQ(log.errors().size(), 1u);
}

TEST(FunUi, GetSpriteFindsShippedPicturesOnlyInsideTheResources) {
  ResourceFolder res;
  writePngHeader(res.file("UI/image/gameui/daoju3.png"), 128, 96);
  std::ofstream(res.file("UI/image/gameui/notes.png")) << "not a picture at all, just text";
  // A well-formed header, so that the refusal of ../outside below comes from its path and not its
  // content.
  writePngHeader(res.dir.file("outside.png"), 10, 10);

  auto sprite = Fun::GetSprite("UI/image/gameui/daoju3");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->name, "UI/image/gameui/daoju3");
  EXPECT_EQ(sprite->size, Vector2(128, 96));
  EXPECT_EQ(Fun::GetSprite("UI/image/gameui/daoju3"), sprite);

  EXPECT_FALSE(Fun::GetSprite("UI/image/gameui/missing"));
  EXPECT_FALSE(Fun::GetSprite("UI/image/gameui/notes"));
  // Opened after the two lookups above, so its count of two covers just the path outside the
  // folder and the empty name.
  LogCapture log;
  EXPECT_FALSE(Fun::GetSprite("../outside"));
  EXPECT_FALSE(Fun::GetSprite(""));
  EXPECT_EQ(log.errors().size(), 2u);
}

TEST(FunUi, GetSpriteWithoutArtGivesSizedPlaceholders) {
  SpriteLoader::setResourceFolder("");
  auto sprite = Fun::GetSprite("UI/image/mainui/gk");
  // With no resource folder a name still yields a sprite, whereas a file missing from a folder
  // that is set yields none.
  ASSERT_TRUE(sprite);
  EXPECT_TRUE(sprite->placeholder);
  EXPECT_GT(sprite->size.x, 0);
}
