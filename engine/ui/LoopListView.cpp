/*
 * Sets a virtual list going, measures and moves its content, and hands out rows from a pool per
 * template. InitListView stores the builder before SetListItemCount, because that call already
 * asks it for the rows in view; the builder normally calls back into NewListViewItem. Scroll
 * distances are counted from the list's start edge, so one number serves both directions.
 */
#include "engine/ui/LoopListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

ScrollRect* LoopListView::scrollRect() const {
  return gameObject()->GetComponent<ScrollRect>();
}

// The first template with a RectTransform sets the length for all items, so an item's place is a
// plain multiplication by its index.
float LoopListView::itemLength() const {
  for (const auto& prefab : itemPrefabs)
    if (GameObject* go = prefab.get())
      if (const auto* rt = go->GetComponent<RectTransform>()) return rt->rect().size()[axis()];
  return 0;
}

float LoopListView::scrolled() const {
  const ScrollRect* sr = scrollRect();
  if (!sr) return 0;
  const Rect view = sr->viewRect();
  const Rect c = sr->contentBounds();
  // With y up, content whose top lies 120 above the view's top is scrolled by 120; sideways,
  // content starting 120 left of the view gives the same.
  return axis() == 1 ? c.yMax() - view.yMax() : view.xMin() - c.xMin();
}

void LoopListView::scrollTo(float distance) {
  ScrollRect* sr = scrollRect();
  if (!sr) return;
  const float change = distance - scrolled();
  sr->StopMovement();
  if (!std::isfinite(change)) {
    // Scaled to nothing, the view has no extent to measure from; the content starts at the
    // view's start edge, so its own offset is the distance.
    if (RectTransform* content = sr->content.get()) {
      Vector2 at = content->anchoredPosition();
      at[axis()] = axis() == 1 ? distance : -distance;
      content->setAnchoredPosition(at);
    }
    return;
  }
  // Scrolling onwards raises a vertical list's content but shifts a horizontal one to the left,
  // hence the opposite signs.
  sr->moveContent(axis() == 1 ? Vector2(0, change) : Vector2(-change, 0));
}

void LoopListView::resizeContent() {
  ScrollRect* sr = scrollRect();
  RectTransform* content = sr ? sr->content.get() : nullptr;
  if (!content) return;
  // The content starts at the view's start edge and grows away from it.
  const int a = axis();
  const float start = a == 1 ? 1.0f : 0.0f;
  // With both anchors and the pivot on the start edge, a change of length leaves that edge where
  // it is.
  content->anchorMin[a] = start;
  content->anchorMax[a] = start;
  content->pivot[a] = start;
  // Three items of 100 with padding 10 give 300 + 20 = 320. The max keeps an empty list at 0
  // instead of minus one padding.
  const float length = m_itemCount * itemLength() + std::max(0, m_itemCount - 1) * itemPadding;
  content->SetSizeWithCurrentAnchors(
      a == 1 ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal, length);
}

void LoopListView::InitListView(int itemTotalCount, ItemBuilder onGetItemByIndex) {
  m_builder = std::move(onGetItemByIndex);
  if (!scrollRect() || !scrollRect()->content)
    Debug::LogError("[ui] LoopListView: \"" + gameObject()->name + "\" has no scroll rect content");
  if (itemLength() <= 0)
    Debug::LogError("[ui] LoopListView: \"" + gameObject()->name + "\" has no sized template");
  SetListItemCount(itemTotalCount, true);
}

LoopListViewItem* LoopListView::NewListViewItem(const std::string& prefabName) {
  auto& pool = m_pool[prefabName];
  while (!pool.empty()) {
    LoopListViewItem* item = pool.back().get();
    pool.pop_back();
    // An entry whose row no longer resolves is dropped and the next one tried.
    if (!item) continue;
    item->gameObject()->SetActive(true);
    return item;
  }
  const auto prefab = std::find_if(itemPrefabs.begin(), itemPrefabs.end(),
                                   [&](const auto& p) { return p && p->name == prefabName; });
  ScrollRect* sr = scrollRect();
  if (prefab == itemPrefabs.end() || !sr || !sr->content) {
    Debug::LogError("[ui] LoopListView: no row template \"" + prefabName + "\"");
    return nullptr;
  }
  GameObject* row = GameObject::Instantiate(*prefab->get(), &sr->content->transform());
  // Templates are kept inactive, so the copy has to be switched on.
  row->SetActive(true);
  auto* item = row->GetComponent<LoopListViewItem>();
  if (!item) item = row->AddComponent<LoopListViewItem>();
  // This name is the pool key under which recycle files the row later.
  item->itemPrefabName = prefabName;
  item->m_list = this;
  return item;
}
