#include <gtest/gtest.h>

#include <set>

#include "engine/ui/LoopListView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"
#include "tests/support/UiBuilder.h"

namespace {
// A 1000 high view of rows 200 high with 10 between them: five rows are in view at a time.
struct ListFixture {
  TestEngine t;
  GameObject* view = nullptr;
  GameObject* content = nullptr;
  LoopListView* list = nullptr;
  std::vector<int> built;

  ListFixture() {
    GameObject* root = ui_test::canvas();
    view = ui_test::box("list", root, {0, 0}, {800, 1000});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    content = ui_test::box("content", view, {0, 0}, {800, 0}, false);
    scroll->content = content->GetComponent<RectTransform>();
    GameObject* row = ui_test::box("RowPrefab", content, {0, 0}, {800, 200});
    ui_test::box("label", row, {0, 0}, {800, 200}, false)->AddComponent<Text>();
    row->SetActive(false);
    list = view->AddComponent<LoopListView>();
    list->itemPadding = 10;
    list->itemPrefabs.emplace_back(row);
  }

  void init(int count) {
    list->InitListView(count, [this](LoopListView* lv, int index) -> LoopListViewItem* {
      if (index < 0) return nullptr;
      LoopListViewItem* item = lv->NewListViewItem("RowPrefab");
      item->isInitHandlerCalled = true;
      item->gameObject()->GetComponentInChildren<Text>()->text = std::to_string(index);
      built.push_back(index);
      return item;
    });
  }

  std::set<int> shown() const {
    std::set<int> out;
    for (int i = 0; i < list->ItemTotalCount(); ++i)
      if (list->GetShownItemByItemIndex(i)) out.insert(i);
    return out;
  }
  int rowObjects() const { return content->transform().childCount() - 1; }
  float rowTopOnScreen(int index) const {
    Vector2 corners[4];
    list->GetShownItemByItemIndex(index)
        ->gameObject()
        ->GetComponent<RectTransform>()
        ->GetScreenCorners(corners);
    return corners[1].y;
  }
  // The view's top edge is at canvas y 500, screen y 960 + 500.
  static constexpr float kViewTop = 1460;
};
}  // namespace

TEST(LoopListView, BuildsOnlyTheRowsInViewAndReusesThemWhenScrolled) {
  ListFixture f;
  f.init(100);
  EXPECT_EQ(f.shown(), (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(f.rowObjects(), 5);
  EXPECT_NEAR(f.rowTopOnScreen(0), ListFixture::kViewTop, 1e-3);
  EXPECT_NEAR(f.rowTopOnScreen(1), ListFixture::kViewTop - 210, 1e-3);
  // The content is as long as all rows.
  EXPECT_NEAR(f.content->GetComponent<RectTransform>()->rect().height, 100 * 210 - 10, 1e-3);

  f.list->MovePanelToItemIndex(50, 0);
  EXPECT_EQ(f.shown(), (std::set<int>{50, 51, 52, 53, 54}));
  EXPECT_EQ(f.rowObjects(), 5);
  EXPECT_NEAR(f.rowTopOnScreen(50), ListFixture::kViewTop, 1e-2);
  EXPECT_EQ(f.list->GetShownItemByItemIndex(52)->gameObject()->GetComponentInChildren<Text>()->text,
            "52");

  // A drag of half a row scrolls by a drag; rows keep coming from the pool.
  f.t.platform().pointerDown({540, 900});
  f.t.step();
  for (int y = 920; y <= 1100; y += 20) {
    f.t.platform().pointerMove({540, float(y)});
    f.t.step();
  }
  f.t.platform().pointerUp({540, 1100});
  f.t.advance(2.0);
  const std::set<int> after = f.shown();
  EXPECT_GT(*after.begin(), 50);
  EXPECT_LE(after.size(), 6u);
  EXPECT_LE(f.rowObjects(), 6);

  // The far end clamps: the last row ends at the view's bottom.
  f.list->MovePanelToItemIndex(99, 0);
  EXPECT_TRUE(f.shown().count(99));
  EXPECT_NEAR(f.rowTopOnScreen(99) - 200, ListFixture::kViewTop - 1000, 1e-2);
}

TEST(LoopListView, CountChangesAndRefreshRebuildTheRowsInView) {
  ListFixture f;
  f.init(100);
  f.list->MovePanelToItemIndex(20, 0);
  f.built.clear();
  f.list->RefreshAllShownItem();
  EXPECT_EQ(f.built, (std::vector<int>{20, 21, 22, 23, 24}));

  // Fewer items than fit: only those, and the list is back at its start.
  f.list->SetListItemCount(3, true);
  EXPECT_EQ(f.shown(), (std::set<int>{0, 1, 2}));
  EXPECT_NEAR(f.rowTopOnScreen(0), ListFixture::kViewTop, 1e-3);
  EXPECT_EQ(f.rowObjects(), 5);

  f.list->SetListItemCount(0, true);
  EXPECT_TRUE(f.shown().empty());
  EXPECT_EQ(f.list->ShownItemCount(), 0);
  // Rows remember their one-time set-up when they come back from the pool.
  f.list->SetListItemCount(2, true);
  EXPECT_TRUE(f.list->GetShownItemByItemIndex(1)->isInitHandlerCalled);
}

TEST(LoopListView, UnknownTemplateGivesNoRowAndSaysSo) {
  ListFixture f;
  f.init(1);
  LogCapture log;
  EXPECT_EQ(f.list->NewListViewItem("NoSuchRow"), nullptr);
  EXPECT_EQ(log.count("no row template \"NoSuchRow\""), 1);
}

// A window opening from scale 0 holds its list scaled to nothing for a frame: no rows then, and
// the rows in view once it has a size.
TEST(LoopListView, ScaledToNothingItBuildsNoRowsUntilItHasASize) {
  ListFixture f;
  f.view->transform().setLocalScale(Vector3(0));
  f.init(100);
  f.t.step();
  EXPECT_TRUE(f.shown().empty());
  f.view->transform().setLocalScale(Vector3(1));
  f.t.step();
  EXPECT_EQ(f.shown(), (std::set<int>{0, 1, 2, 3, 4}));
}
