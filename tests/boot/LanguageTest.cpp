/*
 * Checks the text lookup and its placeholder formatter, then the shipped language files
 * themselves. The first tests feed Format and GetLang small patterns; the later ones load real
 * files and compare the placeholder numbers in each text with what the callers pass or with the
 * English text. GetLang finds its texts through the static gameRoot::inst, so a root must be in
 * place before it is called.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "scene/BootScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

TEST(Language, FormatsCompositePlaceholders) {
  struct Case {
    const char* pattern;
    std::vector<LangValue> values;
    std::string expected;
  };
  // Alignment is capped at kMaxAlignment, so the two letters of "ab" leave that many less 2 to
  // pad, however large the width asked for.
  const std::string widest(Language::kMaxAlignment - 2, ' ');
  // Halves round away from zero: 2.5 gives 3, -0.5 gives -1 and 0.25 gives 0.3, while 2.4999 stays
  // 2. A positive alignment pads on the left, a negative one on the right. Doubled braces are
  // literal, so {{{0}}} with 9 reads {9}.
  const Case cases[] = {
      {"{0}/{1}", {3, 5}, "3/5"},
      {"{1} then {0} and {1}", {"a", "b"}, "b then a and b"},
      {"FPS:{0:F0} , Pools:{1} ", {59.6, 0}, "FPS:60 , Pools:0 "},
      {"{0:F2}", {2}, "2.00"},
      {"{0:F0} {1:F0} {2:F1} {3:F0}", {2.5, -0.5, 0.25, 2.4999}, "3 -1 0.3 2"},
      {"{0:N1}", {1234.25}, "1,234.3"},
      {"{0:F5}", {HUGE_VAL}, "inf"},
      {"{0:D3}", {7}, "007"},
      {"{0:N0}", {1234567}, "1,234,567"},
      {"{0}", {2.5}, "2.5"},
      {"{0}", {-3.0}, "-3"},
      {"{{{0}}} {{x}}", {9}, "{9} {x}"},
      {"[{0,4}][{0,-4}]", {"ab"}, "[  ab][ab  ]"},
      {"{0,2000000000}", {"ab"}, widest + "ab"},
      {"{0,-2147483648}", {"ab"}, "ab" + widest},
      {"no placeholders", {1}, "no placeholders"},
  };
  for (const Case& c : cases) {
    std::string unfilled;
    EXPECT_EQ(Language::Format(c.pattern, c.values, &unfilled), c.expected) << c.pattern;
    EXPECT_EQ(unfilled, "") << c.pattern;
  }
}

TEST(Language, UnfilledPlaceholdersStayAsWritten) {
  // Only the value 3 is passed: {1:F0} has no value, "{0" is never closed and {x} is no number. A
  // good {0} in the same text is still filled.
  const std::pair<const char*, const char*> cases[] = {
      {"{0} of {1:F0}", "3 of {1:F0}"},
      {"open {0", "open {0"},
      {"{x} {0}", "{x} 3"},
  };
  for (const auto& [pattern, expected] : cases) {
    std::string unfilled;
    EXPECT_EQ(Language::Format(pattern, {3}, &unfilled), expected);
    EXPECT_NE(unfilled, "") << pattern;
  }
}

TEST(Language, GetLangLooksUpTheLoadedTexts) {
  gameRoot root;
  // Put in place by hand, as no scene is booted here.
  gameRoot::inst = &root;
  ASSERT_EQ(root.readLangXml(
                R"(<root><t id="8003" name="Stars {0}/{1}/{2}"/><t id="1" name="Hi"/></root>)"),
            "");
  EXPECT_EQ(Language::GetLang(8003, 5, 10, 15), "Stars 5/10/15");
  EXPECT_EQ(Language::GetLang(1), "Hi");
  EXPECT_EQ(Language::GetLang(404), "");
  EXPECT_EQ(Language::GetLang(404, 1, "a"), "") << "a missing id is empty, with values too";
  {
    LogCapture log;
    // One value for three placeholders: the first is filled, the other two stay visible.
    EXPECT_EQ(Language::GetLang(8003, 5), "Stars 5/{1}/{2}");
    ASSERT_EQ(log.errors().size(), 1u) << "one line per call, not per placeholder";
    EXPECT_NE(log.errors()[0].find("8003"), std::string::npos);
  }
  // Cleared while root is still alive, since the static pointer would outlast this local object.
  gameRoot::inst = nullptr;
  EXPECT_EQ(Language::GetLang(1), "") << "no root, no texts";
}

namespace {
// The placeholder numbers a text uses ({0}, {1:F0} ...), doubled braces left out.
std::set<int> placeholders(const std::string& text) {
  std::set<int> used;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '{') continue;
    // Skipping both braces makes "{{0}}" yield nothing, while in "{{{0}}}" the third brace still
    // opens placeholder 0.
    if (at + 1 < text.size() && text[at + 1] == '{') {
      ++at;
      continue;
    }
    int number = 0;
    size_t digit = at + 1;
    for (; digit < text.size() && std::isdigit(static_cast<unsigned char>(text[digit])); ++digit)
      number = number * 10 + (text[digit] - '0');
    // At least one digit must follow the brace: "{x}" adds nothing, and "{1:F0}" stops at the
    // colon with 1.
    if (digit > at + 1) used.insert(number);
  }
  return used;
}

// The numbers 0 to count - 1: upTo(3) is {0, 1, 2}, and upTo(0) is empty, meaning no placeholder
// may appear.
std::set<int> upTo(int count) {
  std::set<int> numbers;
  for (int i = 0; i < count; ++i) numbers.insert(i);
  return numbers;
}

// A file that cannot be opened reads as an empty string.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

// The texts the windows ask for, with the number of values each caller passes, and every text id
// the shipped tables name.
TEST(Language, ShippedEnglishHoldsEveryTextTheGameAsksFor) {
  TestEngine t;
  gameRoot* root = BootScene::Build();
  t.stepUntil([&] { return root->bootState == BootState::Finished; }, 5);
  ASSERT_EQ(root->bootState, BootState::Finished);
  // Text id to the number of values passed. Text 8003 must use {0}, {1} and {2}: one fewer drops a
  // value, one more stays unfilled on screen.
  const std::map<int, int> withValues{{1006, 1}, {3001, 1}, {3014, 1},  {4022, 3}, {4023, 1},
                                      {8003, 3}, {8008, 1}, {10030, 1}, {10031, 1}};
  const int plain[] = {1000,  1001,  1002,  1003,  1004,  1005,  1007,  1008,  1009,  1011,  1012,
                       2001,  2002,  2010,  3002,  3003,  4001,  4002,  4004,  4010,  4012,  4019,
                       4020,  4021,  4028,  5001,  5002,  5003,  5004,  5007,  6020,  6021,  7001,
                       7002,  7003,  7004,  7005,  7006,  7007,  8001,  8002,  8004,  8007,  8009,
                       8011,  9007,  9010,  9011,  10023, 10024, 10025, 10026, 10027, 10028, 10029,
                       10032, 10044, 10075, 10076, 10077, 10080};
  for (int id : plain) {
    // An assertion that ends the test, because the next line dereferences what find returns.
    ASSERT_TRUE(root->langXML.contains(id)) << id;
    EXPECT_EQ(placeholders(*root->langXML.find(id)), upTo(0)) << id;
  }
  for (const auto& [id, values] : withValues) {
    ASSERT_TRUE(root->langXML.contains(id)) << id;
    EXPECT_EQ(placeholders(*root->langXML.find(id)), upTo(values)) << id;
  }
  // Props and obstacles keep their text ids as strings, hence stoi, which throws on an empty
  // field. Skins keep them as integers, where a description of 0 means none and is skipped.
  std::vector<int> named;
  for (const auto& [id, prop] : root->dapjuXmlDict)
    for (const std::string* text : {&prop.sName, &prop.sName1, &prop.sDesc, &prop.sDesc1})
      named.push_back(std::stoi(*text));
  for (const auto& [id, obstacle] : root->zhangaiXmlDict)
    for (const std::string* text : {&obstacle.sName, &obstacle.sDesc})
      named.push_back(std::stoi(*text));
  for (const auto& [id, skin] : root->mapButtleDateDict) {
    named.push_back(skin.nName);
    if (skin.nDesc) named.push_back(skin.nDesc);
    if (skin.nDesc1) named.push_back(skin.nDesc1);
  }
  for (int id : named) EXPECT_FALSE(Language::GetLang(id).empty()) << id;
}

// Every other language holds every English text with the same placeholders, and is a translation:
// only a few texts (addresses, "{0}", words two languages share) may read as in English.
TEST(Language, EveryShippedLanguageTranslatesEveryEnglishText) {
  // Read straight from the source assets into separate roots, so no boot is needed.
  const std::string folder = std::string(BV_SOURCE_ASSETS) + "/Lang/";
  gameRoot english;
  ASSERT_EQ(english.readLangXml(readFile(folder + "en.xml")), "");
  for (const char* code : {"ch", "zh", "fr", "de", "it", "ja", "ko", "pt", "ru", "es"}) {
    SCOPED_TRACE(code);
    gameRoot other;
    ASSERT_EQ(other.readLangXml(readFile(folder + code + ".xml")), "");
    // Equal sizes, together with every English id being found below, mean that both files hold
    // exactly the same ids.
    EXPECT_EQ(other.langXML.size(), english.langXML.size()) << "no text beyond the English ones";
    int copies = 0;
    for (const auto& [id, text] : english.langXML) {
      ASSERT_TRUE(other.langXML.contains(id)) << id;
      const std::string& translated = *other.langXML.find(id);
      EXPECT_EQ(placeholders(translated), placeholders(text)) << id << ": " << translated;
      EXPECT_EQ(translated.empty(), text.empty()) << id;
      if (translated == text) ++copies;
    }
    // Integer division: 345 texts would allow at most 33 copies.
    EXPECT_LT(copies, static_cast<int>(english.langXML.size()) / 10);
  }
}
