// Board-wide effects started by cells: the powers of ball skins, the removal events of the
// bomb, clearer and anchor cells, the turn-end steps of the score, time-stop, poison and
// prop-drop skins, and the reward chest.
#include <charconv>
#include <cmath>
#include <string>

#include "boot/ButtleXML.h"
#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/core/Debug.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "gameplay/CellKind.h"
#include "gameplay/EffectAutoDestroy.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemPoolCon.h"
#include "gameplay/SkinPower.h"
#include "gameplay/UpdateManager.h"
#include "hud/gameBodyUI.h"
#include "profile/NetLiving.h"

namespace {

// Applies the effects that reach beyond a single struck cell. Most walk BoardCells, filter by
// place or state, and pass the damage or removal on to the cells themselves. Some work spans a
// turn: a prop drop is recorded when a cell offers it and placed later by CheckDaoJuButtleEffect,
// and poison marks stay on cells until ClearZhongDuEffect. The steps tied to a skin check
// nUseButtleType and take their strength from the shown skin's record. The chest ends the level by
// handing its reward to OnStartResultGame.
constexpr float kShakeEvery = 1.0f;
constexpr float kPropDropShowDelay = 1.2f;
constexpr int kChestResult = 5;

// Cell positions are floats, so they are compared with a tolerance instead of for equality.
bool samePlace(float a, float b) {
  return std::fabs(a - b) < 0.01f;
}

// Where the number of a swap travels, seen from the cell it leaves.
const char* exchangeName(const ItemObjCon& from, const ItemObjCon& to) {
  // Rows are compared first and a lower row counts as up: a number going from row 5 to row 4 is
  // "ExchangeUp". Columns matter only when the rows are equal.
  if (to.nRow < from.nRow) return "ExchangeUp";
  if (to.nRow > from.nRow) return "ExchangeDown";
  return to.nColumn < from.nColumn ? "ExchangeLeft" : "ExchangeRight";
}

// Gives the chest's "propId,count" to the player; the reward the result shows (id, count), or
// nothing when the text is not of that form or names no prop of the table (its picture is the
// prop's icon).
std::vector<int> grantBoxReward(NetLiving& player, const std::string& reward) {
  const size_t comma = reward.find(',');
  int id = 0, count = 0;
  const char* text = reward.data();
  // The comma test must come first, as the pointers after it are built from its position. "3,10"
  // reads as id 3 and count 10; "3, 10" fails, because from_chars does not skip spaces.
  const bool read =
      comma != std::string::npos && std::from_chars(text, text + comma, id).ec == std::errc() &&
      std::from_chars(text + comma + 1, text + reward.size(), count).ec == std::errc();
  if (!read || count <= 0) {
    Debug::LogError("[GameContrl] GameContrl_effects: chest reward \"" + reward +
                    "\" is not \"id,count\"");
    return {};
  }
  if (!gameRoot::inst || !gameRoot::inst->dapjuXmlDict.find(id)) {
    Debug::LogError("[GameContrl] GameContrl_effects: chest reward \"" + reward +
                    "\" names no prop of the table");
    return {};
  }
  player.getitem(id, count, "box_reward", 1);
  return {id, count};
}

}  // namespace

// The result tells whether the one-second throttle let the call through, and is true even when
// there is no camera to move. fShareTime starts far in the past, so the first call passes.
bool GameContrl::ShakeCamera() {
  const float now = Time::time();
  if (now - fShareTime < kShakeEvery) return false;
  fShareTime = now;
  if (!mainCamera && gameRoot::inst) mainCamera = gameRoot::inst->mainCamera;
  if (mainCamera) Tween::ShakePosition(mainCamera->transform(), 0.5f, Vector3(2, 0, 1), 15, 90);
  return true;
}

// Hits the 3 by 3 block around the given place, its centre included: row 5, column 3 covers rows 4
// to 6 and columns 2 to 4.
void GameContrl::GetBombButtleData(int row, int column, int nKillnum) {
  for (ItemObjCon* cell : BoardCells()) {
    if (!cell->isDamageable() || std::abs(cell->nRow - row) > 1 ||
        std::abs(cell->nColumn - column) > 1)
      continue;
    cell->ChangeValue(nKillnum, 0);
  }
}

// Only the four cells sharing an edge can be chosen, not the diagonals. Without a damageable
// neighbour nothing changes and isMfEffect is left alone.
void GameContrl::GetNextItemData(int row, int column, ItemObjCon* cell) {
  if (!cell) return;
  std::vector<ItemObjCon*> candidates;
  for (ItemObjCon* other : BoardCells()) {
    if (!other->isDamageable() || other == cell) continue;
    const int dr = other->nRow - row, dc = other->nColumn - column;
    if ((dc == 0 && (dr == -1 || dr == 1)) || (dr == 0 && (dc == -1 || dc == 1)))
      candidates.push_back(other);
  }
  if (candidates.empty()) return;
  const int pick = Random::Range(0, static_cast<int>(candidates.size()));
  ItemObjCon* neighbour = candidates[static_cast<size_t>(pick)];
  isMfEffect = true;
  // The larger number is replaced by the smaller; on a tie the struck cell takes the other's.
  const bool neighbourGives = neighbour->nValue <= cell->nValue;
  // With 10 on the struck cell and 4 on the neighbour, the neighbour gives and the struck cell
  // takes. With 4 and 10 the roles turn round.
  ItemObjCon* giver = neighbourGives ? neighbour : cell;
  ItemObjCon* taker = neighbourGives ? cell : neighbour;
  taker->ChangeEffect(giver, exchangeName(*giver, *taker));
}

void GameContrl::GetEarthquakeData(int nKillnum) {
  // The shake throttle also limits the damage: a second quake within a second of any shake made
  // here hits nothing.
  if (!ShakeCamera()) return;
  for (ItemObjCon* cell : BoardCells())
    if (cell->isDamageable()) cell->ChangeValue(nKillnum, 0);
  isMfEffect = true;
}

// Takes the centre in the cells' local coordinates, not as row and column, and reaches the eight
// cells around it but not the centre. An offset of one cell size in x and none in z qualifies; two
// cell sizes do not.
void GameContrl::GetSudokuItemDate(float x, float z) {
  const float s = globalData::fItemSize;
  for (ItemObjCon* cell : BoardCells()) {
    if (!cell->enabled() || !cell->isDamageable()) continue;
    const Vector3 p = cell->transform().localPosition();
    const float dx = p.x - x, dz = p.z - z;
    const bool nearX = samePlace(dx, 0) || samePlace(std::fabs(dx), s);
    const bool nearZ = samePlace(dz, 0) || samePlace(std::fabs(dz), s);
    if (nearX && nearZ && !(samePlace(dx, 0) && samePlace(dz, 0))) cell->OnCheckItemRemoveEffect(1);
  }
}

void GameContrl::OnCallBackUsedItem(const std::vector<ItemObjCon*>& cells, int nType) {
  // Each removal may set off another cell's event, which can take later cells of this list.
  std::vector<Ref<ItemObjCon>> pending(cells.begin(), cells.end());
  for (const Ref<ItemObjCon>& ref : pending)
    if (ItemObjCon* cell = ref.get(); cell && cell->enabled())
      cell->OnCallBackItemObj(nType == 0 ? 1 : 0);
}

// The first offer wins until the record is consumed. Place and position are copied, so the record
// does not depend on the cell staying on the board.
void GameContrl::OfferDaoJuRecord(ItemObjCon* cell, int skin) {
  if (!cell || skin != 20 || szDaoJuEffect) return;
  szDaoJuEffect = DaoJuRecord{cell->nRow, cell->nColumn, cell->transform().position()};
}

void GameContrl::CheckAddSorceEffect() {
  const ButtleXML* skin = ShownSkin(17);
  if (nUseButtleType != 17 || m_nDelButtleNum <= 0 || !skin) return;
  // For example, a count of 30 with a nKillnum of 2 adds 60.
  if (gameBodyUI* hud = gameBodyUI::inst) hud->EwAddSorceNum(m_nDelButtleNum * skin->nKillnum);
}

bool GameContrl::CheckTsEffect() {
  // SkinPower::Fires is asked last, so it is not consulted for another skin or when
  // GetItemTypeList is empty.
  const ButtleXML* skin = ShownSkin(21);
  if (nUseButtleType != 21 || !skin || GetItemTypeList().empty() || !SkinPower::Fires(*skin))
    return false;
  if (gameBodyUI* hud = gameBodyUI::inst) hud->PlayTsEffect();
  return true;
}

void GameContrl::CheckItemZhongDu() {
  const ButtleXML* skin = ShownSkin(22);
  if (nUseButtleType != 22 || !skin) return;
  for (ItemObjCon* cell : BoardCells())
    if (cell->enabled() && cell->isDamageable() && cell->isZhongBu)
      cell->SetZhongDuEffect(skin->nKillnum);
}

// Clears the marks whatever skin is in use, so poison cannot carry over after a skin change.
void GameContrl::ClearZhongDuEffect() {
  for (ItemObjCon* cell : BoardCells())
    if (cell->isDamageable()) cell->isZhongBu = false;
}

void GameContrl::CheckDaoJuButtleEffect() {
  if (!szDaoJuEffect || !itempool || !oItemList) return;
  const DaoJuRecord record = *szDaoJuEffect;
  // Cleared before the pool is asked, so a record yields at most one prop and is not retried if
  // the pool has none. Clearing also lets OfferDaoJuRecord accept the next cell.
  szDaoJuEffect.reset();
  const int kind = CellKind::ColumnProp + Random::Range(0, 3);  // a column, row or cross prop
  GameObject* object = itempool->GetItemObj(kind);
  if (!object) return;
  object->transform().SetParent(&oItemList->transform(), false);
  // The prop is placed one cell size lower in z than the recorded position, yet its name and data
  // keep the recorded row and column.
  object->transform().setPosition(
      Vector3(record.position.x, record.position.y, record.position.z - globalData::fItemSize));
  object->transform().setLocalScale(Vector3(1));
  object->name = std::to_string(record.row) + "-" + std::to_string(record.column);
  ItemObjCon* cell = object->GetComponent<ItemObjCon>();
  if (!cell) cell = object->AddComponent<ItemObjCon>();
  cell->setEnabled(true);
  cell->SetData(itempool.get(),
                {std::to_string(record.row), std::to_string(record.column), std::to_string(kind),
                 "ffffff", "1"},
                2);
  if (UpdateManager::inst) UpdateManager::inst->AddItemObjConList(cell);
  const Vector3 at = object->transform().position();
  EffectAutoDestroy::PlayPooled("BoxChange", 0, kPropDropShowDelay, Vector3(at.x, 2, at.z),
                                Color::white(), 0);
  // Held as a Ref because the callback runs 1.2 seconds later, as the box effect ends. By then the
  // object may be gone or have another parent.
  Ref<ItemObjCon> dropped(cell);
  Invoke("ShowDroppedProp_" + object->name, kPropDropShowDelay, [this, dropped] {
    // The prop may have left the board meanwhile (undo, level end).
    if (ItemObjCon* prop = dropped.get(); prop && prop->enabled() && oItemList &&
                                          prop->gameObject()->parentObject() == oItemList.get())
      prop->gameObject()->SetActive(true);
  });
}

void GameContrl::GetRewardBox() {
  NetLiving* player = hero();
  // The result shows kind 5 (a chest) and what it gave, if anything.
  std::vector<int> result{kChestResult};
  // The reward is given only on the player's current level, and only if it is not yet passed. This
  // is tested before the win is announced below. A reward of "3,10" makes the result 5, 3, 10; a
  // replay or an unreadable reward leaves just 5, and the level still ends as won.
  if (player && mapXmlData && m_nGameLevel == player->userData.lv &&
      player->CheckLevelPass(m_nGameLevel) != 1 && !mapXmlData->sBoxReward.empty()) {
    const std::vector<int> given = grantBoxReward(*player, mapXmlData->sBoxReward);
    result.insert(result.end(), given.begin(), given.end());
  }
  // Leaving state 1 stops GetInputDirection from starting another shot while the result is shown.
  nStartGame = 0;
  if (gameBodyUI* hud = gameBodyUI::inst)
    hud->UpdateSorceNum(mapBaseXmlData ? mapBaseXmlData->nTriStar : 0);
  OnStartResultGame(result);
}
