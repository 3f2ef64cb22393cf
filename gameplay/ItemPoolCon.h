#pragma once
// The board's pools: cells by kind, balls by skin, trails by id and effects by name. Nothing
// shown in play is created or destroyed per event once the pools have warmed up.
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "gameplay/IdleList.h"

class ButtleItemCon;
class ItemObjCon;

class ItemPoolCon : public Behaviour<ItemPoolCon> {
 public:
  static inline ItemPoolCon* inst = nullptr;

  Ref<GameObject> ButtleItemPool;  // idle balls and trails (inactive holder)
  Ref<GameObject> ItemPool;        // idle cells (inactive holder)
  Ref<GameObject> PrefabsPool;     // effect objects (active holder)
  // Balls parked from under this object stay there, switched off and with their trail: a ball
  // lands and flies again many times a volley, and moving it in the tree each time costs more
  // than the flight at high speed.
  Ref<GameObject> BoardBallHolder;

  std::unordered_map<int, Ref<GameObject>> ItemTypeList;
  std::unordered_map<int, Ref<GameObject>> szButtleTypeList;
  std::unordered_map<int, Ref<GameObject>> szTuoWeiTypeList;
  std::unordered_map<std::string, Ref<GameObject>> szEffectTypeList;

  std::unordered_map<int, IdleList> AllItemObjList;
  std::unordered_map<int, IdleList> AllButtleItemList;
  std::unordered_map<int, IdleList> AllTuoWeiItemList;
  std::unordered_map<std::string, IdleList> AllEffectItemList;

  // The holders must exist before the controller registers its templates in the same frame.
  void Awake() override;
  void OnDestroy() override;

  /// Registers the direct children of each holder: by kind, skin, trail id and effect name.
  /// Returns false (and logs) on a duplicate or non-numeric name.
  bool setDate(GameObject* itemtypelist, GameObject* BulletPrefabs, GameObject* TuoWeiPrefabs,
               GameObject* PerfabList, GameObject* FloorList);

  // Cells.
  GameObject* GetItemObj(int nType);
  /// A cell leaves the board; with nType 0 its removal event follows.
  void OnCallBackOneItem(GameObject* oCreate, int nType);
  void OnCallBackOverItem(GameObject* oCreate) { OnCallBackOneItem(oCreate, 1); }
  void TriggerItemEvent(ItemObjCon* itemcon, int nItemType, Vector3 vInitPos, bool bMove,
                        Vector3 vCreate);

  // Balls and trails.
  GameObject* GetButtleObj(int nType);
  GameObject* GetTuoWeiObj(int nType);
  /// A ball of the skin, with the trail attached under its "obj" unless nTuoWeiType is -1.
  GameObject* GetButtleItemObj(int nButtleType, int nTuoWeiType);
  void OnCallBackOneButtleItem(GameObject* oCreate);
  /// The same for a ball whose behaviour the caller holds (no search of its components).
  void OnCallBackOneButtleItem(ButtleItemCon& ball);
  void OnCallBackButtleObj(GameObject* oCreate, int nButtleType);
  void OnCallBackTuoWeiObj(GameObject* oCreate, int nTuoWeiType);

  // Effects.
  GameObject* GetEffectObj(const std::string& sEffect);
  void OnCallBackEffectObj(const std::string& sEffect, GameObject* oEffect);

  /// Idle objects of each pool (for tests and the benchmark).
  size_t idleCells(int kind) const;
  size_t idleBalls(int skin) const;
  size_t idleEffects(const std::string& name) const;

 private:
  GameObject* takeOrCopy(std::unordered_map<int, IdleList>& idle,
                         const std::unordered_map<int, Ref<GameObject>>& templates, int key,
                         const char* what);
  void parkInHolder(GameObject* object, GameObject* holder, const char* name);
  // The trail under the ball's "obj", or null.
  static GameObject* TrailOf(GameObject* ball);
  void ParkTrailOf(GameObject* ball);
};
