/*
 * Hands out board objects and takes them back, so that a returned object is reused before a
 * template is copied. setDate fills the template tables from the children of the holders it is
 * given. A request pops the oldest idle object filed under its key, or else instantiates the
 * template, and either way gives it back switched off. A returned object is switched off and
 * pushed on the idle list of its kind, skin, trail id or name, where the next request finds it.
 * Awake has to run first, because effect copies and parked objects are placed under the holders it
 * creates.
 */
#include "gameplay/ItemPoolCon.h"

#include <charconv>

#include "engine/core/Debug.h"
#include "gameplay/ButtleItemCon.h"
#include "gameplay/CellKind.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemObjCon.h"

namespace {

// The whole text has to be a number: "12" passes, while "12a" stops before the end and fails,
// though out already holds 12 by then. Text with no leading digits leaves out as the caller set
// it.
bool parseKey(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

template <class Key>
bool registerChildren(GameObject* holder, std::unordered_map<Key, Ref<GameObject>>& into,
                      const char* holderName) {
  // A holder that is not supplied counts as success and just leaves its table empty.
  if (!holder) return true;
  for (const auto& child : holder->children()) {
    Key key{};
    if constexpr (std::is_same_v<Key, int>) {
      if (!parseKey(child->name, key)) {
        Debug::LogError(std::string("[ItemPoolCon] ") + holderName + ": template name \"" +
                        child->name + "\" is not a number");
        return false;
      }
    } else {
      key = child->name;
    }
    // The first template with a key stays and a second one is an error. Numeric names are compared
    // by value, so "7" and "07" collide.
    if (!into.emplace(key, Ref<GameObject>(child.get())).second) {
      Debug::LogError(std::string("[ItemPoolCon] ") + holderName + ": duplicate template \"" +
                      child->name + "\"");
      return false;
    }
  }
  return true;
}

}  // namespace

// The ball and cell holders are switched off, so whatever is parked below them stays hidden
// whatever its own flag says. PrefabsPool is left on because effects are instantiated under it and
// have to show from there.
void ItemPoolCon::Awake() {
  inst = this;
  GameObject* balls = GameObject::Create("ButtleItemPool", &transform());
  balls->SetActive(false);
  GameObject* cells = GameObject::Create("ItemPool", &transform());
  cells->SetActive(false);
  ButtleItemPool = balls;
  ItemPool = cells;
  PrefabsPool = GameObject::Create("PrefabsPool", &transform());
}

void ItemPoolCon::OnDestroy() {
  // A newer pool may already have taken over inst, and it must not be cleared by the old one going
  // away.
  if (inst == this) inst = nullptr;
}

bool ItemPoolCon::setDate(GameObject* itemtypelist, GameObject* BulletPrefabs,
                          GameObject* TuoWeiPrefabs, GameObject* PerfabList,
                          GameObject* FloorList) {
  // Floor pieces are registered for completeness; nothing ever asks for one.
  std::unordered_map<int, Ref<GameObject>> floors;
  // The chain stops at the first holder that fails: later holders are not read, and templates
  // registered before the failure stay in their tables. The tables are not emptied first, so
  // registering the same children twice fails as duplicates.
  return registerChildren(itemtypelist, ItemTypeList, "itemtypelist") &&
         registerChildren(BulletPrefabs, szButtleTypeList, "BulletPrefabs") &&
         registerChildren(TuoWeiPrefabs, szTuoWeiTypeList, "TuoWeiPrefabs") &&
         registerChildren(PerfabList, szEffectTypeList, "PerfabList") &&
         registerChildren(FloorList, floors, "FloorItem");
}

// Callers get an object that is switched off, and they have to place and activate it. A fresh copy
// has no parent, while a reused one still sits wherever it was parked. Null means there was
// neither an idle object nor a live template.
GameObject* ItemPoolCon::takeOrCopy(std::unordered_map<int, IdleList>& idle,
                                    const std::unordered_map<int, Ref<GameObject>>& templates,
                                    int key, const char* what) {
  if (auto it = idle.find(key); it != idle.end()) {
    if (GameObject* object = it->second.popOldest()) {
      object->SetActive(false);
      return object;
    }
  }
  auto tpl = templates.find(key);
  if (tpl == templates.end() || !tpl->second) {
    Debug::LogError(std::string("[ItemPoolCon] no ") + what + " template for " +
                    std::to_string(key));
    return nullptr;
  }
  GameObject* copy = GameObject::Instantiate(*tpl->second, nullptr);
  copy->SetActive(false);
  return copy;
}

// The name is overwritten here, so anything a caller still needs from it, such as a trail's id,
// must be read before parking.
void ItemPoolCon::parkInHolder(GameObject* object, GameObject* holder, const char* name) {
  object->transform().setLocalPosition(Vector3(0));
  object->SetActive(false);
  object->name = name;
  object->transform().SetParent(holder ? &holder->transform() : nullptr, false);
  object->transform().SetAsLastSibling();
}

GameObject* ItemPoolCon::GetItemObj(int nType) {
  return takeOrCopy(AllItemObjList, ItemTypeList, nType, "cell");
}

void ItemPoolCon::OnCallBackOneItem(GameObject* oCreate, int nType) {
  if (!oCreate) return;
  ItemObjCon* cell = oCreate->GetComponent<ItemObjCon>();
  // The cell is filed under its own kind, not under nType, which just decides whether the event
  // follows. Kind, positions and movability are read now because parking moves the object to
  // another parent and zeroes its local position.
  const int kind = cell ? cell->m_nItemType : 0;
  const Vector3 vInitPos = oCreate->transform().localPosition();
  const Vector3 vCreate = oCreate->transform().position();
  const bool bMove = cell ? cell->isMove : true;
  if (cell) {
    cell->ClearTweenEffect();
    cell->setEnabled(false);
    cell->OnReturnToPool();
  }
  parkInHolder(oCreate, ItemPool.get(), "item");
  AllItemObjList[kind].push(oCreate);
  // The event comes last, when the cell is already idle, so pieces created by the event can reuse
  // it. That is why the event works from the saved values.
  if (nType == 0) TriggerItemEvent(cell, kind, vInitPos, bMove, vCreate);
}

void ItemPoolCon::TriggerItemEvent(ItemObjCon* itemcon, int nItemType, Vector3 vInitPos, bool bMove,
                                   Vector3 vCreate) {
  GameContrl* game = GameContrl::inst;
  if (!itemcon || !game) return;
  // An immovable cell other than the nine-cell bomb takes this branch whatever its kind, so an
  // immovable row clearer unlocks its place and clears no row. In the last branch the kind one
  // above Split10 gives (1 + 1) * 10 = 20 balls.
  if (nItemType == CellKind::Anchor || (!bMove && nItemType != CellKind::NineCellBomb)) {
    game->OnUnLockItem(vInitPos);
  } else if (nItemType == CellKind::NineCellBomb) {
    game->GetSudokuItemDate(vInitPos.x, vInitPos.z);
  } else if (nItemType == CellKind::RowClearer) {
    game->OnCallBackUsedItem(
        game->GetRayObjList(vInitPos.z, 0, GameContrl::kRayRow, GameContrl::kRayBreakable), 0);
  } else if (nItemType == CellKind::ColumnClearer) {
    game->OnCallBackUsedItem(
        game->GetRayObjList(0, vInitPos.x, GameContrl::kRayColumn, GameContrl::kRayBreakable), 0);
  } else if (CellKinds::IsSplitting(nItemType)) {
    // 10, 20 or 30 balls.
    game->OnCreateButtleItem(vCreate, (nItemType - CellKind::Split10 + 1) * 10, 1);
  }
}

GameObject* ItemPoolCon::GetButtleObj(int nType) {
  GameObject* ball = takeOrCopy(AllButtleItemList, szButtleTypeList, nType, "ball");
  // A ball parked on the board still carries its trail, which is parked separately here so that
  // the caller gets a bare ball.
  if (ball) ParkTrailOf(ball);
  return ball;
}

GameObject* ItemPoolCon::GetTuoWeiObj(int nType) {
  return takeOrCopy(AllTuoWeiItemList, szTuoWeiTypeList, nType, "trail");
}

GameObject* ItemPoolCon::GetButtleItemObj(int nButtleType, int nTuoWeiType) {
  GameObject* ball = takeOrCopy(AllButtleItemList, szButtleTypeList, nButtleType, "ball");
  if (!ball) return nullptr;
  // A trail kept from the last flight is reused when its name matches the wanted id. With a kept
  // "3", asking for 3 returns at once, while asking for 5 files the old trail under 3 and fetches
  // another.
  if (GameObject* kept = TrailOf(ball)) {
    int keptId = 0;
    if (nTuoWeiType != -1 && parseKey(kept->name, keptId) && keptId == nTuoWeiType) return ball;
    ParkTrailOf(ball);
  }
  if (nTuoWeiType == -1) return ball;
  Transform* body = ball->transform().Find("obj");
  GameObject* trail = GetTuoWeiObj(nTuoWeiType);
  // An unknown trail id still yields a usable ball, just without a trail.
  if (!body || !trail) return ball;
  trail->transform().SetParent(body, false);
  trail->transform().setLocalPosition(Vector3(0));
  trail->transform().setLocalScale(Vector3(1));
  trail->transform().setLocalEulerAngles(Vector3(0));
  // The name is the record of the trail's id: ParkTrailOf and the reuse check above both parse it
  // back.
  trail->name = std::to_string(nTuoWeiType);
  trail->SetActive(true);
  return ball;
}

void ItemPoolCon::OnCallBackOneButtleItem(GameObject* oCreate) {
  if (!oCreate) return;
  if (ButtleItemCon* ball = oCreate->GetComponent<ButtleItemCon>()) {
    OnCallBackOneButtleItem(*ball);
    return;
  }
  // An object without the ball behaviour has no skin to ask for and is filed under skin 0.
  OnCallBackButtleObj(oCreate, 0);
}

// The behaviour stays on the pooled ball, switched off; a new shot starts it afresh.
void ItemPoolCon::OnCallBackOneButtleItem(ButtleItemCon& ball) {
  // The skin is read before the reset, so the idle list chosen does not depend on what the reset
  // leaves behind.
  const int skin = ball.GetButtleType();
  ball.OnReturnToPool();
  OnCallBackButtleObj(ball.gameObject(), skin);
}

void ItemPoolCon::OnCallBackButtleObj(GameObject* oCreate, int nButtleType) {
  if (!oCreate) return;
  // Just a direct child of BoardBallHolder stays in place. For other balls the trail is detached
  // first, so it goes to its own idle list and not into the holder with the ball.
  if (BoardBallHolder && oCreate->parentObject() == BoardBallHolder.get()) {
    oCreate->transform().setLocalPosition(Vector3(0));
    oCreate->SetActive(false);
    oCreate->name = "buttle";
  } else {
    ParkTrailOf(oCreate);
    parkInHolder(oCreate, ButtleItemPool.get(), "buttle");
  }
  AllButtleItemList[nButtleType].push(oCreate);
}

// The first child of "obj" is taken to be the trail, so nothing else may be placed before it
// there.
GameObject* ItemPoolCon::TrailOf(GameObject* ball) {
  Transform* body = ball->transform().Find("obj");
  return body && body->childCount() > 0 ? body->GetChild(0)->gameObject() : nullptr;
}

void ItemPoolCon::ParkTrailOf(GameObject* ball) {
  GameObject* trail = TrailOf(ball);
  if (!trail) return;
  int trailId = 0;
  // A name that does not start with a number leaves the id at 0, and the trail is filed under 0.
  parseKey(trail->name, trailId);
  OnCallBackTuoWeiObj(trail, trailId);
}

void ItemPoolCon::OnCallBackTuoWeiObj(GameObject* oCreate, int nTuoWeiType) {
  if (!oCreate) return;
  parkInHolder(oCreate, ButtleItemPool.get(), "tuowei");
  AllTuoWeiItemList[nTuoWeiType].push(oCreate);
}

GameObject* ItemPoolCon::GetEffectObj(const std::string& sEffect) {
  if (auto it = AllEffectItemList.find(sEffect); it != AllEffectItemList.end()) {
    if (GameObject* object = it->second.popOldest()) {
      object->SetActive(false);
      return object;
    }
  }
  auto tpl = szEffectTypeList.find(sEffect);
  if (tpl == szEffectTypeList.end() || !tpl->second) {
    Debug::LogError("[ItemPoolCon] no effect template named \"" + sEffect + "\"");
    return nullptr;
  }
  GameObject* copy = GameObject::Instantiate(*tpl->second, &PrefabsPool->transform());
  copy->name = sEffect;
  copy->SetActive(false);
  return copy;
}

// The effect keeps its parent and name. sEffect must be the name it was requested by, or a later
// request for another effect would receive it.
void ItemPoolCon::OnCallBackEffectObj(const std::string& sEffect, GameObject* oEffect) {
  if (!oEffect) return;
  oEffect->transform().setLocalPosition(Vector3(0));
  if (oEffect->activeSelf()) oEffect->SetActive(false);
  AllEffectItemList[sEffect].push(oEffect);
}

size_t ItemPoolCon::idleCells(int kind) const {
  // A lookup with find leaves the map unchanged, and a kind that was never returned counts as 0.
  auto it = AllItemObjList.find(kind);
  return it == AllItemObjList.end() ? 0 : it->second.size();
}

size_t ItemPoolCon::idleBalls(int skin) const {
  auto it = AllButtleItemList.find(skin);
  return it == AllButtleItemList.end() ? 0 : it->second.size();
}

size_t ItemPoolCon::idleEffects(const std::string& name) const {
  auto it = AllEffectItemList.find(name);
  return it == AllEffectItemList.end() ? 0 : it->second.size();
}
