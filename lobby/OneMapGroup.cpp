/*
 * Numbers a row's nodes consecutively: index 2 at four per row gives cells 9 to 12.
 */
#include "lobby/OneMapGroup.h"

#include "lobby/OneMapItem.h"

void OneMapGroup::UpdateShow(int index, int mItemCountPerRow) {
  int k = 0;
  for (Ref<OneMapItem>& item : mItemList) {
    ++k;
    itemIndex = index * mItemCountPerRow + k;
    if (OneMapItem* node = item.get()) node->UpdateShow(itemIndex);
  }
}
