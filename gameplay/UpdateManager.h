#pragma once
// The update driver: steps every ball in flight once per fixed step and every returning ball
// once per frame, and the cells with timed work once per frame, from its own lists, so no ball
// or cell needs a hook of its own.
#include <vector>

#include "engine/core/GameObject.h"

class ButtleItemCon;
class ItemObjCon;

class UpdateManager : public Behaviour<UpdateManager> {
 public:
  static inline UpdateManager* inst = nullptr;

  // Plain pointers, read twice a step for every ball: a ball that goes away empties its
  // entries itself (ForgetButtleItem), and a driver that goes first lets its balls know.
  std::vector<ButtleItemCon*> AllFixedUpdateButtleConList;
  std::vector<ButtleItemCon*> AllUpdateButtleConList;
  std::vector<Ref<ItemObjCon>> szUpdateListItemCon;

  ~UpdateManager() override;
  void Awake() override { inst = this; }
  void OnDestroy() override;
  void FixedUpdate() override;
  void Update() override;

  /// Puts a ball in both ball lists, each at most once.
  void AddButtleItemList(ButtleItemCon* ball);
  /// Empties the entries of a ball that goes away; the next pass drops them.
  void ForgetButtleItem(ButtleItemCon* ball);
  /// Puts a cell in the cell list, at most once.
  void AddItemObjConList(ItemObjCon* cell);
  void ItemObjConListClear();
  /// Has a listed cell visited at the next Update: it has timed work, or may have left play.
  /// The others are idle (their OnUpdateItem would do nothing) and are passed over.
  void WakeItemObjCon(ItemObjCon* cell);

 private:
  // After entries left the cell list: slots renumbered, every cell visited once.
  void RenumberCells();

  std::vector<size_t> m_removeFixed, m_removeUpdate, m_removeCells;
  // Beside szUpdateListItemCon: 1 for a cell to visit at the next Update.
  std::vector<unsigned char> m_cellAwake;
};
