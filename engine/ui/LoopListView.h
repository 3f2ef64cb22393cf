#pragma once
// A scrolling list that keeps rows only for the items in view, built from templates and
// reused as the list scrolls.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LoopListViewItem.h"
#include "engine/ui/ScrollRect.h"

/// Sits beside a ScrollRect whose content holds the rows. Items are laid out one after the
/// other along the scroll axis (top to bottom or left to right), each as long as its
/// template's rectangle, with `itemPadding` between them. The builder is asked for a row
/// whenever an item comes into view; rows that leave the view go back to their template's pool.
class LoopListView : public Behaviour<LoopListView> {
 public:
  enum class ArrangeType { TopToBottom, LeftToRight };
  /// Builds the row of item `index`, normally from NewListViewItem; null leaves the slot empty.
  using ItemBuilder = std::function<LoopListViewItem*(LoopListView*, int)>;

  ArrangeType arrangeType = ArrangeType::TopToBottom;
  /// Canvas units between two items.
  float itemPadding = 0;
  /// Row templates, found by their object's name (kept inactive).
  std::vector<Ref<GameObject>> itemPrefabs;

  LoopListView() = default;
  /// A copy keeps the settings and templates but no rows and no builder.
  LoopListView(const LoopListView& other)
      : Behaviour(other),
        arrangeType(other.arrangeType),
        itemPadding(other.itemPadding),
        itemPrefabs(other.itemPrefabs) {}

  /// Starts the list with `itemTotalCount` items (scrolled to the start).
  void InitListView(int itemTotalCount, ItemBuilder onGetItemByIndex);
  /// A row made from the template named `prefabName`: a pooled one or a new copy in the
  /// content. Null (and an error logged) when there is no such template.
  LoopListViewItem* NewListViewItem(const std::string& prefabName);
  /// Changes the number of items and rebuilds the rows in view; `resetPos` scrolls to the start.
  void SetListItemCount(int itemCount, bool resetPos = true);
  /// Asks the builder again for every item in view.
  void RefreshAllShownItem();
  /// Scrolls so that item `index` starts `offset` canvas units past the view's start
  /// (as far as the list's length allows).
  void MovePanelToItemIndex(int index, float offset);

  int ItemTotalCount() const { return m_itemCount; }
  int ShownItemCount() const { return static_cast<int>(m_shown.size()); }
  /// The row showing item `index`; null when it is not in view.
  LoopListViewItem* GetShownItemByItemIndex(int index) const;
  ScrollRect* scrollRect() const;

  void LateUpdate() override { updateShown(false); }
  void remapReferences(const CloneMap& map) override;

 private:
  int axis() const { return arrangeType == ArrangeType::TopToBottom ? 1 : 0; }
  float itemLength() const;
  /// Distance scrolled from the list's start, canvas units.
  float scrolled() const;
  void scrollTo(float distance);
  void resizeContent();
  void recycle(LoopListViewItem* item);
  void recycleAll();
  void place(LoopListViewItem* item, int index);
  void updateShown(bool rebuild);

  ItemBuilder m_builder;
  int m_itemCount = 0;
  std::map<int, Ref<LoopListViewItem>> m_shown;
  std::map<std::string, std::vector<Ref<LoopListViewItem>>> m_pool;
};
