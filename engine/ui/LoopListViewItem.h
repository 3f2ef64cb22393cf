#pragma once
// The row component of a LoopListView: which item it shows and which template it came from.
#include <string>

#include "engine/core/Component.h"

class LoopListView;

class LoopListViewItem : public Behaviour<LoopListViewItem> {
 public:
  /// The item index the row shows now (-1 while pooled).
  int itemIndex = -1;
  /// Name of the template the row was made from.
  std::string itemPrefabName;
  /// Whether the row's one-time set-up has run; rows keep it across reuse.
  bool isInitHandlerCalled = false;

  /// The list that owns the row; null for a template.
  LoopListView* parentListView() const { return m_list.get(); }

 private:
  friend class LoopListView;
  Ref<LoopListView> m_list;
};
