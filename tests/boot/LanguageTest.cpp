#include <gtest/gtest.h>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "tests/support/LogCapture.h"

TEST(Language, FormatsCompositePlaceholders) {
  struct Case {
    const char* pattern;
    std::vector<LangValue> values;
    const char* expected;
  };
  const Case cases[] = {
      {"{0}/{1}", {3, 5}, "3/5"},
      {"{1} then {0} and {1}", {"a", "b"}, "b then a and b"},
      {"FPS:{0:F0} , Pools:{1} ", {59.6, 0}, "FPS:60 , Pools:0 "},
      {"{0:F2}", {2}, "2.00"},
      {"{0:D3}", {7}, "007"},
      {"{0:N0}", {1234567}, "1,234,567"},
      {"{0}", {2.5}, "2.5"},
      {"{0}", {-3.0}, "-3"},
      {"{{{0}}} {{x}}", {9}, "{9} {x}"},
      {"[{0,4}][{0,-4}]", {"ab"}, "[  ab][ab  ]"},
      {"no placeholders", {1}, "no placeholders"},
  };
  for (const Case& c : cases) {
    std::string unfilled;
    EXPECT_EQ(Language::Format(c.pattern, c.values, &unfilled), c.expected) << c.pattern;
    EXPECT_EQ(unfilled, "") << c.pattern;
  }
}

TEST(Language, UnfilledPlaceholdersStayAsWritten) {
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
  gameRoot::inst = &root;
  ASSERT_EQ(root.readLangXml(R"(<root><t id="8003" name="Stars {0}/{1}/{2}"/><t id="1" name="Hi"/></root>)"), "");
  EXPECT_EQ(Language::GetLang(8003, 5, 10, 15), "Stars 5/10/15");
  EXPECT_EQ(Language::GetLang(1), "Hi");
  EXPECT_EQ(Language::GetLang(404), "");
  EXPECT_EQ(Language::GetLang(404, 1, "a"), "") << "a missing id is empty, with values too";
  {
    LogCapture log;
    EXPECT_EQ(Language::GetLang(8003, 5), "Stars 5/{1}/{2}");
    ASSERT_EQ(log.errors().size(), 1u) << "one line per call, not per placeholder";
    EXPECT_NE(log.errors()[0].find("8003"), std::string::npos);
  }
  gameRoot::inst = nullptr;
  EXPECT_EQ(Language::GetLang(1), "") << "no root, no texts";
}
