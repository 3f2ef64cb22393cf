/*
 * Checks font choice and glyph drawing. Face lookup needs no window and is tested on its own, by
 * file name and face index; glyphs and text widths come from the fonts of a hidden window's
 * platform.
 */
#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlFonts.h"
#include "engine/platform/sdl/SdlPlatform.h"

TEST(SdlFonts, EachLanguageGetsAFaceWithItsRegionalShapes) {
  // Face indices of the CJK collection: 0 Japanese, 1 Korean, 2 Simplified, 3 Traditional.
  const std::pair<const char*, int> cjk[] = {{"ja", 0}, {"ko", 1}, {"ch", 2}, {"zh", 3}};
  // All four languages may share one collection file, so the index is what tells their regional
  // shapes apart.
  for (auto [lang, index] : cjk) {
    const auto [file, face] = SdlFonts::findFace(lang, false);
    EXPECT_NE(file.find("CJK"), std::string::npos) << lang << ": " << file;
    EXPECT_EQ(face, index) << lang;
  }
  EXPECT_NE(SdlFonts::findFace("ru", true).first.find("DejaVu"), std::string::npos);
}

TEST(SdlFonts, DrawsLatinCyrillicAndCjkGlyphs) {
  SdlPlatform::Options options;
  options.hidden = true;
  auto platform = SdlPlatform::create(options);
  ASSERT_TRUE(platform) << "no window: run under xvfb-run";
  SdlFonts& fonts = platform->fonts();
  const std::pair<const char*, char32_t> glyphs[] = {{"en", U'A'},  {"ru", U'Ж'},  {"ch", U'中'},
                                                     {"zh", U'體'}, {"ja", U'あ'}, {"ko", U'한'}};
  for (auto [lang, cp] : glyphs) {
    const SdlGlyph* g = fonts.glyph(lang, 32, cp, false);
    ASSERT_TRUE(g) << lang;
    EXPECT_TRUE(g->texture) << lang;
    EXPECT_GT(g->advance, 10) << lang;
  }
  // Wide scripts are about one em per character, Latin about half.
  EXPECT_GT(fonts.width("中文", 32, "ch", false), 55);
  // At size 32, two wide characters come to about 64 and two Latin letters to about 32, so the
  // bounds 55 and 45 keep the two apart.
  EXPECT_LT(fonts.width("ab", 32, "en", false), 45);
}
