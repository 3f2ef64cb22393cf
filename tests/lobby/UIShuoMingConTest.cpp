/*
 * Drives the instructions window inside a booted game, opened by a tap on the HUD's button while
 * level 1 is in play. The `Instructions` fixture does the booting and opening; its helpers reach
 * the window through `UIShuoMingCon::inst` and press controls by their number in the window's
 * object list. The tests compare the listed rows with the game's XML tables, follow the page slide
 * by the content's x position, and check both ways the window is hidden. Each test asserts `ready`
 * before it touches the window.
 */
#include <gtest/gtest.h>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "harness/PlaySession.h"
#include "hud/gameBodyUI.h"
#include "lobby/OneDaoJuCon.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIShuoMingCon.h"
#include "lobby/UIWindow.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WindowFixture.h"

namespace {
constexpr int kLeft = 8, kRight = 10;

// A level in play with the instructions opened from the HUD's button.
struct Instructions {
  Instructions() {
    // startLevel runs only if boot succeeded. On failure the constructor returns before the tap,
    // so `ready` must be checked before `con()` is dereferenced.
    ready = session.boot() && session.startLevel(1);
    if (!ready) return;
    window_test::click(t, session.hud().shuomingbut.get());
    t.advance(0.3);
  }
  UIShuoMingCon& con() { return *UIShuoMingCon::inst; }
  bool shown(int n) { return con().UIGameObj->Get_GameObj(n)->activeSelf(); }
  void click(int n) { window_test::clickControl(t, *con().UIGameObj, n); }
  Vector3 content() { return con().oContent->transform().localPosition(); }

  // Declared before `session`, whose initializer takes the engine and platform from it; it is also
  // destroyed after `session`.
  TestEngine t;
  PlaySession session{t.engine(), t.platform()};
  bool ready = false;
};

// The rows of `list` in order: name, icon shown, text.
struct Row {
  std::string name;
  bool icon;
  std::string text;
  bool operator==(const Row&) const = default;
};
std::vector<Row> rowsOf(GameObject* list) {
  std::vector<Row> rows;
  for (const auto& child : list->children()) {
    auto* row = child->GetComponent<OneDaoJuCon>();
    // Children without a OneDaoJuCon and inactive ones are left out, so only rows on show are
    // compared.
    if (!row || !child->activeSelf()) continue;
    rows.push_back(
        {child->name, row->djIcon->enabled() && row->djIcon->sprite != nullptr, row->tText->text});
  }
  return rows;
}

template <class Dict>
std::vector<Row> expectedRows(const Dict& table) {
  // Rows follow the table's own order, so comparing with rowsOf checks order as well as content.
  // sDesc must hold a number as text, because std::stoi throws otherwise.
  std::vector<Row> rows;
  for (const auto& [id, record] : table)
    rows.push_back({std::to_string(id), true, Language::GetLang(std::stoi(record.sDesc))});
  return rows;
}
}  // namespace

TEST(UIShuoMingCon, ListsEveryPropAndObstacleFromTheTablesOnceOpened) {
  Instructions w;
  ASSERT_TRUE(w.ready);
  UIShuoMingCon& con = w.con();
  ASSERT_TRUE(con.gameObject()->activeSelf());
  const gameRoot& root = *gameRoot::inst;
  ASSERT_FALSE(root.dapjuXmlDict.empty());
  ASSERT_FALSE(root.zhangaiXmlDict.empty());
  const std::vector<Row> props = rowsOf(con.oDaoJuList.get());
  EXPECT_EQ(props, expectedRows(root.dapjuXmlDict));
  EXPECT_EQ(rowsOf(con.oZhangAiList.get()), expectedRows(root.zhangaiXmlDict));
  // The comparison above would also hold if both sides had empty texts, so the texts are checked
  // on their own.
  for (const Row& row : props) EXPECT_FALSE(row.text.empty()) << row.name;
  EXPECT_EQ(con.tPageNum->text, "1/2");
  EXPECT_FALSE(w.shown(kLeft));
  EXPECT_TRUE(w.shown(kRight));

  // Opened again, the window reuses its rows.
  GameObject* first = con.oDaoJuList->children().front().get();
  w.click(1);
  w.t.advance(0.3);
  EXPECT_FALSE(con.gameObject()->activeSelf());
  window_test::click(w.t, w.session.hud().shuomingbut.get());
  w.t.advance(0.3);
  EXPECT_EQ(rowsOf(con.oDaoJuList.get()).size(), props.size());
  EXPECT_EQ(con.oDaoJuList->children().front().get(), first);
}

TEST(UIShuoMingCon, PagesSlideOnceAtATime) {
  Instructions w;
  ASSERT_TRUE(w.ready);
  UIShuoMingCon& con = w.con();
  w.click(kRight);
  EXPECT_TRUE(con.bCheckPage);
  EXPECT_FALSE(w.shown(kRight));
  // A second press while sliding does nothing (its button is gone; the call is ignored too).
  con.OnRightBut();
  // Called directly because the buttons may be hidden. Had either call been taken, the slide would
  // not end on page 2 as checked below.
  con.OnLeftBut();
  w.t.advance(0.2);
  EXPECT_LT(w.content().x, 0);
  EXPECT_GT(w.content().x, -UIShuoMingCon::kPageWidth);
  // 0.2 + 0.35 = 0.55 s after the press the slide must be over.
  w.t.advance(0.35);
  EXPECT_FALSE(con.bCheckPage);
  EXPECT_FLOAT_EQ(w.content().x, -UIShuoMingCon::kPageWidth);
  EXPECT_EQ(con.tPageNum->text, "2/2");
  EXPECT_TRUE(w.shown(kLeft));
  EXPECT_FALSE(w.shown(kRight));
  w.click(kLeft);
  w.t.advance(0.6);
  EXPECT_FLOAT_EQ(w.content().x, 0);
  EXPECT_EQ(con.tPageNum->text, "1/2");
  EXPECT_FALSE(w.shown(kLeft));
  EXPECT_TRUE(w.shown(kRight));
}

// Closing mid-slide stops it and hides the pages at once; the window then scales away.
TEST(UIShuoMingCon, ClosingDuringASlideStopsItAndHidesThePagesAtOnce) {
  Instructions w;
  ASSERT_TRUE(w.ready);
  UIShuoMingCon& con = w.con();
  w.click(kRight);
  w.click(1);
  // Read after the close, so it is the place where the slide stopped. The last check compares
  // against it once the closing animation has run.
  const float x = w.content().x;
  EXPECT_LT(x, 0) << "the slide had begun";
  EXPECT_FALSE(con.bCheckPage);
  EXPECT_FALSE(con.oContent->activeSelf());
  EXPECT_TRUE(con.gameObject()->activeSelf()) << "still closing";
  w.t.advance(0.3);
  EXPECT_FALSE(con.gameObject()->activeSelf());
  EXPECT_NEAR(w.content().x, x, 1e-3) << "the slide went no further";
}

// A level's result hides the window at once, without its animation.
TEST(UIShuoMingCon, TheLevelsResultHidesItAtOnce) {
  Instructions w;
  ASSERT_TRUE(w.ready);
  ASSERT_TRUE(w.con().gameObject()->activeSelf());
  w.session.game().OnStartResultGame();
  EXPECT_FALSE(w.con().gameObject()->activeSelf());
  EXPECT_EQ(w.con().gameObject()->GetComponent<UIWindow>()->nOpenStat, 0);
}
