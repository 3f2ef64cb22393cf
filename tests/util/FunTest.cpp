/*
 * Checks the helpers in Fun for countdown texts, colours, clearing children and the clock. The
 * clock is shared by the process, so the test that replaces it also puts the default back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"
#include "util/Fun.h"

TEST(Fun, CountdownTexts) {
  // From one day up the text drops the seconds: 90061 is 86400 + 3600 + 60 + 1 and reads as a day,
  // an hour and a minute. Zero and less give no text.
  const std::pair<int, const char*> cases[] = {
      {3725, "01:02:05"},
      {90061, "01d:01:01"},
      {86399, "23:59:59"},
      {86400, "01d:00:00"},
      {1, "00:00:01"},
      {0, ""},
      {-5, ""},
      {3 * 86400 + 7200 + 59 * 60 + 59, "03d:02:59"},
  };
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(Fun::SecToFullTimeString1(seconds), text) << seconds;
}

TEST(Fun, ColoursFromHexText) {
  EXPECT_EQ(Fun::StrToColor("ff0000", 1), (Color{1, 0, 0, 1}));
  EXPECT_EQ(Fun::StrToColor("ffffff", 0.3f), (Color{1, 1, 1, 0.3f}));
  const Color c = Fun::StrToColor("00A6DB", 0.5f);
  EXPECT_FLOAT_EQ(c.g, 166 / 255.0f);
  EXPECT_FLOAT_EQ(c.b, 219 / 255.0f);
  EXPECT_EQ(Fun::StrToColor("80ff0000", 1), (Color{1, 0, 0, 1})) << "only the low 24 bits count";
  // Text that is not a colour gives white with the requested alpha and logs one error per call.
  LogCapture log;
  EXPECT_EQ(Fun::StrToColor("red", 0.5f), (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(Fun::StrToColor("", 1), (Color{1, 1, 1, 1}));
  EXPECT_EQ(log.errors().size(), 2u);
}

TEST(Fun, ClearChildObejctRemovesEveryChildAtOnce) {
  TestEngine t;
  GameObject* list = GameObject::Create("list");
  for (const char* name : {"a", "b", "c"}) GameObject::Create(name, &list->transform());
  // Child 1 is "b"; the Ref turns false once its object is destroyed.
  Ref<GameObject> grandChild = GameObject::Create("deep", list->transform().GetChild(1));
  Fun::ClearChildObejct(list);
  EXPECT_EQ(list->transform().childCount(), 0);
  EXPECT_FALSE(grandChild) << "children go at once, with their own children";
  Fun::ClearChildObejct(nullptr);
}

TEST(Fun, NowFollowsAnInjectedClock) {
  using namespace std::chrono;
  const Fun::DateTime fixed = sys_days{year{2024} / 3 / 5} + hours{12};
  Fun::SetClock([fixed] { return fixed; });
  EXPECT_EQ(Fun::Now(), fixed);
  EXPECT_EQ(Fun::GetServerDate(), fixed);
  // A null clock brings back the system time; the check allows less than five seconds between the
  // two readings.
  Fun::SetClock(nullptr);
  EXPECT_LT(abs(duration_cast<seconds>(Fun::Now() - system_clock::now()).count()), 5);
}
