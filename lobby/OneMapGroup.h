#pragma once
// One row of the lobby's level map: four nodes, given consecutive chapter cells.
#include <vector>

#include "engine/core/GameObject.h"

class OneMapItem;

class OneMapGroup : public Behaviour<OneMapGroup> {
 public:
  /// The row's nodes, left to right (set in the row template).
  std::vector<Ref<OneMapItem>> mItemList;
  /// The last cell number given to a node of the row.
  int itemIndex = 0;

  /// Gives the k-th node (k from 1) cell index * mItemCountPerRow + k.
  void UpdateShow(int index, int mItemCountPerRow);
  void remapReferences(const CloneMap& map) override {
    for (Ref<OneMapItem>& item : mItemList) map.remap(item);
  }
};
