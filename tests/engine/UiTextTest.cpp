#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "tests/support/TestEngine.h"

namespace {
const Color kGreen{0, 1, 0, 1};
}

TEST(UiText, RichTagsBecomeStyledRuns) {
  struct Case {
    const char* text;
    std::vector<RichRun> runs;
  };
  const std::vector<Case> cases = {
      {"<color=#00ff00>+</color>25", {{"+", kGreen, {}}, {"25", {}, {}}}},
      {"<size=60>∞</size>", {{"∞", {}, 60.0f}}},
      {"a<size=20><color=#ff000080>b</color>c</size>d",
       {{"a", {}, {}},
        {"b", Color{1, 0, 0, 128 / 255.0f}, 20.0f},
        {"c", {}, 20.0f},
        {"d", {}, {}}}},
      {"<b>x</b>", {{"x", {}, {}, true}}},
      // Not understood or not matching: left as text.
      {"1 < 2 <3", {{"1 < 2 <3", {}, {}}}},
      {"<color=red>x</color>", {{"<color=red>x</color>", {}, {}}}},
      {"<size=5>x</color>", {{"x</color>", {}, 5.0f}}},
      {"<size=-3>x", {{"<size=-3>x", {}, {}}}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.text), c.runs) << c.text;
}

TEST(UiText, WrapsAlignsAndTruncatesInsideItsRect) {
  TestEngine t(1080, 1920);
  GameObject* canvas = GameObject::Create("Canvas");
  RectTransform::Of(canvas);
  canvas->AddComponent<Canvas>();
  GameObject* go = GameObject::Create("t", &canvas->transform());
  RectTransform* rt = RectTransform::Of(go);
  // The estimate gives 0.55 em per letter and 0.3 em per space: "aaaa" is 44 wide at size 20.
  rt->sizeDelta = {80, 48};
  Text* text = go->AddComponent<Text>();
  text->fontSize = 20;
  text->alignment = TextAnchor::UpperCenter;
  text->text = "aaaa bbbb cccc";

  TextLayoutResult r = text->layout();
  // Three lines of 24 are needed; two fit the 48 high box.
  EXPECT_FALSE(r.fits);
  ASSERT_EQ(r.pieces.size(), 2u);
  EXPECT_EQ(r.pieces[0].text, "aaaa");
  EXPECT_EQ(r.pieces[1].text, "bbbb");
  EXPECT_FLOAT_EQ(r.pieces[0].x, (80 - 44) / 2.0f);
  EXPECT_FLOAT_EQ(r.pieces[1].y, 24);

  text->verticalOverflow = Text::VerticalWrapMode::Overflow;
  text->alignment = TextAnchor::LowerRight;
  r = text->layout();
  ASSERT_EQ(r.pieces.size(), 3u);
  EXPECT_FLOAT_EQ(r.pieces[2].x, 80 - 44);
  EXPECT_FLOAT_EQ(r.pieces[2].y, 48 - 24);

  // Best fit shrinks to 17, where "aaaa bbbb" fits one line and "cccc" the next.
  text->verticalOverflow = Text::VerticalWrapMode::Truncate;
  text->resizeTextForBestFit = true;
  text->resizeTextMinSize = 8;
  text->resizeTextMaxSize = 40;
  r = text->layout();
  EXPECT_TRUE(r.fits);
  ASSERT_EQ(r.pieces.size(), 2u);
  EXPECT_EQ(r.pieces[0].text, "aaaa bbbb");
  EXPECT_FLOAT_EQ(r.pieces[0].fontSize, 17);

  // A box lower than one line still shows that line, centred on the box.
  text->resizeTextForBestFit = false;
  text->alignment = TextAnchor::MiddleCenter;
  text->text = "100";
  rt->sizeDelta = {80, 16};
  r = text->layout();
  EXPECT_FALSE(r.fits);
  ASSERT_EQ(r.pieces.size(), 1u);
  EXPECT_EQ(r.pieces[0].text, "100");
  EXPECT_FLOAT_EQ(r.pieces[0].y, (16 - 24) / 2.0f);
}

TEST(UiText, DrawCommandCarriesScreenSizedPiecesAndTheLanguage) {
  TestEngine t(540, 960);
  Text::setDefaultLanguage("ja");
  GameObject* canvas = GameObject::Create("Canvas");
  RectTransform::Of(canvas);
  canvas->AddComponent<Canvas>();
  GameObject* go = GameObject::Create("t", &canvas->transform());
  RectTransform::Of(go)->sizeDelta = {400, 100};
  Text* text = go->AddComponent<Text>();
  text->fontSize = 40;
  text->color = {1, 1, 1, 0.5f};
  text->text = "x<color=#00ff00>日本</color>";

  const auto list = UiDrawList::Build(t.scene());
  ASSERT_EQ(list.size(), 1u);
  const auto& cmd = std::get<UiTextCommand>(list[0]);
  EXPECT_EQ(cmd.language, "ja");
  EXPECT_FLOAT_EQ(cmd.fontSize, 20);
  ASSERT_EQ(cmd.pieces.size(), 2u);
  EXPECT_FLOAT_EQ(cmd.pieces[1].fontSize, 20);
  // The tag's colour replaces the text's, and the text's fade still applies.
  EXPECT_EQ(cmd.pieces[1].color, (Color{0, 1, 0, 0.5f}));
  // Wide characters are one em each: 2 x 40 canvas units = 40 window pixels.
  EXPECT_FLOAT_EQ(cmd.pieces[1].width, 40);
  EXPECT_FLOAT_EQ(cmd.pieces[0].x, 270 - 100);
  Text::setDefaultLanguage("en");
}
