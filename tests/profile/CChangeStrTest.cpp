/*
 * Checks the reversible text scrambling: `jja` and `jje` undo each other in either order for units
 * 0 to 255, while larger units are lost.
 */
#include <gtest/gtest.h>

#include "profile/CChangeStr.h"

namespace {
// UTF-8 text of the given units 0 to 255.
std::string latin1Text(int from, int to) {
  std::string text;
  for (int unit = from; unit <= to; ++unit) {
    if (unit < 0x80) {
      text += static_cast<char>(unit);
    } else {
      // Two-byte UTF-8: the upper two bits go into the lead byte, the lower six into the second.
      // 0xE9 gives 0xC3 0xA9.
      text += static_cast<char>(0xC0 | unit >> 6);
      text += static_cast<char>(0x80 | (unit & 0x3F));
    }
  }
  return text;
}
}  // namespace

TEST(CChangeStr, TwiceGivesEveryLatin1TextBack) {
  const std::string all = latin1Text(0, 255);
  const std::string scrambled = CChangeStr::jja(all);
  EXPECT_NE(scrambled, all);
  EXPECT_EQ(CChangeStr::jje(scrambled), all);
  EXPECT_EQ(CChangeStr::jja(CChangeStr::jje(all)), all);
}

TEST(CChangeStr, AsciiBecomesOneMaskedBytePerCharacter) {
  const std::string json = R"({"diamond":100})";
  const std::string scrambled = CChangeStr::jja(json);
  ASSERT_EQ(scrambled.size(), json.size());
  for (size_t i = 0; i < json.size(); ++i)
    EXPECT_EQ(static_cast<unsigned char>(scrambled[i]),
              static_cast<unsigned char>(json[i]) ^ CChangeStr::kMask);
}

TEST(CChangeStr, UnitsBeyondLatin1AndBrokenBytesComeBackAsQuestionMarks) {
  // U+4E2D (one unit), U+1F600 (two units), then a stray continuation byte.
  const std::string text =
      "a\xE4\xB8\xAD"
      "b\xF0\x9F\x98\x80"
      "c\x80";
  // The loss is per UTF-16 unit: one mark for U+4E2D, two for the surrogate pair of U+1F600, one
  // for the stray byte.
  EXPECT_EQ(CChangeStr::jje(CChangeStr::jja(text)), "a?b??c?");
}
