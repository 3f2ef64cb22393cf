// Which rows are in view, and where they sit.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/LoopListView.h"

// A negative count is treated as 0. The content is resized before scrolling because scrollTo
// measures its bounds, and the full rebuild makes the builder fill even those rows that stay in
// view.
void LoopListView::SetListItemCount(int itemCount, bool resetPos) {
  m_itemCount = std::max(0, itemCount);
  resizeContent();
  if (resetPos) scrollTo(0);
  updateShown(true);
}

void LoopListView::RefreshAllShownItem() {
  updateShown(true);
}

void LoopListView::MovePanelToItemIndex(int index, float offset) {
  const ScrollRect* sr = scrollRect();
  if (!sr) return;
  const float pitch = itemLength() + itemPadding;
  const float viewLength = sr->viewRect().size()[axis()];
  const float contentLength = sr->contentBounds().size()[axis()];
  // Eight items of 100 with padding 10 make 870, so a view of 400 can scroll 470 at most; asking
  // for item 5 with offset 20 gives 530 and is cut to 470. The max keeps the clamp's upper bound
  // from falling below its lower one.
  const float farthest = std::max(0.0f, contentLength - viewLength);
  scrollTo(std::clamp(index * pitch - offset, 0.0f, farthest));
  updateShown(false);
}

LoopListViewItem* LoopListView::GetShownItemByItemIndex(int index) const {
  const auto it = m_shown.find(index);
  return it == m_shown.end() ? nullptr : it->second.get();
}

void LoopListView::recycle(LoopListViewItem* item) {
  item->itemIndex = -1;
  item->gameObject()->SetActive(false);
  m_pool[item->itemPrefabName].emplace_back(item);
}

void LoopListView::recycleAll() {
  for (auto& [index, ref] : m_shown)
    if (LoopListViewItem* item = ref.get()) recycle(item);
  m_shown.clear();
}

// Only the scroll axis is set; the row keeps its own anchors and position across it. At a pitch of
// 110, item 3 lands at -330 in a column (y up) and at 330 in a row.
void LoopListView::place(LoopListViewItem* item, int index) {
  RectTransform* rt = RectTransform::Of(item->gameObject());
  const int a = axis();
  const float start = a == 1 ? 1.0f : 0.0f;
  rt->anchorMin[a] = start;
  rt->anchorMax[a] = start;
  rt->pivot[a] = start;
  Vector2 pos = rt->anchoredPosition();
  const float along = index * (itemLength() + itemPadding);
  pos[a] = a == 1 ? -along : along;
  rt->setAnchoredPosition(pos);
}

void LoopListView::updateShown(bool rebuild) {
  const ScrollRect* sr = scrollRect();
  const float pitch = itemLength() + itemPadding;
  // Done ahead of the early returns, so a rebuild clears the old rows even when no new ones can be
  // made.
  if (rebuild) recycleAll();
  if (!sr || !m_builder || pitch <= 0) return;
  const float s = scrolled();
  const float viewLength = sr->viewRect().size()[axis()];
  // A list scaled to nothing (a window at the start of its opening) has no extent yet; a row
  // number cast from NaN or past int's range would be undefined.
  if (!std::isfinite(s) || !std::isfinite(viewLength)) return;
  const float rows = static_cast<float>(m_itemCount);
  // At pitch 110, scrolled 250 in a view of 400, floor(2.27) gives first 2 and ceil(5.91) - 1
  // gives last 5. An empty list yields 0 and -1, so the building loop does not run.
  const int first = static_cast<int>(std::clamp(std::floor(s / pitch), 0.0f, rows));
  const int last =
      static_cast<int>(std::clamp(std::ceil((s + viewLength) / pitch) - 1, -1.0f, rows - 1));
  // Rows that left the view are pooled before any are built, so the builder can reuse them in this
  // same pass.
  for (auto it = m_shown.begin(); it != m_shown.end();) {
    LoopListViewItem* item = it->second.get();
    const bool keep = item && it->first >= first && it->first <= last;
    if (!keep && item) recycle(item);
    it = keep ? std::next(it) : m_shown.erase(it);
  }
  for (int index = first; index <= last; ++index) {
    if (m_shown.count(index)) continue;
    LoopListViewItem* item = m_builder(this, index);
    // An empty slot is not recorded, so the builder is asked for it again at the next update.
    if (!item) continue;
    item->itemIndex = index;
    // Covers rows the builder did not get from NewListViewItem.
    item->m_list = this;
    m_shown[index] = item;
    place(item, index);
  }
}

void LoopListView::remapReferences(const CloneMap& map) {
  for (auto& prefab : itemPrefabs) map.remap(prefab);
}
