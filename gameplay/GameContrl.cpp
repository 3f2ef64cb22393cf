/*
 * Sets up the board's scene and turns level data into cells. Awake finds the scene objects and
 * makes the item pool, which creating and clearing cells and balls then rely on. Searches over the
 * cells in play go through BoardCells, which reads the children of oItemList afresh at each call,
 * and the filters by kind rest on the CellKinds table. Most access from outside goes through inst,
 * and many scene references may be null, so methods check them before use.
 */
#include "gameplay/GameContrl.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "audio/CPlayerSound.h"
#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/core/Debug.h"
#include "engine/physics/LayerMask.h"
#include "engine/platform/Application.h"
#include "engine/render/Animator.h"
#include "engine/render/TextMesh.h"
#include "gameplay/ButtleItemCon.h"
#include "gameplay/CellKind.h"
#include "gameplay/ItemPoolCon.h"
#include "gameplay/UpdateManager.h"
#include "hud/gameBodyUI.h"
#include "lobby/mainUI.h"
#include "profile/NetLiving.h"

namespace {

// Reads the number at the start of a field: "12a" gives 12. A missing or empty field, or text that
// doesn't start with a number, gives 0.
int parseField(const CellData& cell, size_t index) {
  if (index >= cell.size()) return 0;
  int value = 0;
  std::from_chars(cell[index].data(), cell[index].data() + cell[index].size(), value);
  return value;
}

template <size_t N>
bool contains(const std::array<int, N>& kinds, int kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// %g drops trailing zeros and keeps six significant digits: 2.50 becomes "2.5" and -3 becomes
// "-3".
std::string numberText(float v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}

}  // namespace

NetLiving* GameContrl::hero() {
  return gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr;
}

// True for kinds that don't count as bricks. A number outside the table, 0 included, is treated as
// a plain brick and gives false.
bool GameContrl::IsPaiChu(int kind) {
  return !CellKinds::Of(kind).countsForWin;
}
bool GameContrl::IsPaiChuBoom(int kind) {
  return !CellKinds::Of(kind).breakable;
}

// A missing object is logged and returned as null rather than stopping the game, so users of the
// fields filled from here must allow for null.
GameObject* GameContrl::FindChild(std::string_view path) const {
  Transform* found = transform().Find(path);
  if (!found) Debug::LogError("[GameContrl] scene object \"" + std::string(path) + "\" is missing");
  return found ? found->gameObject() : nullptr;
}

void GameContrl::FindSceneObjects() {
  oBulletList = FindChild("bulletlist");
  oSenceRound = FindChild("round");
  oSenceStage_1 = FindChild("round/stage_1");
  StageItemList_1 = FindChild("round/stage_1/itemlist");
  StageBackGround_1 = FindChild("round/stage_1/BackGround");
  oWall_up_1 = FindChild("round/stage_1/wall_up");
  oWall_left_1 = FindChild("round/stage_1/wall_left");
  oWall_down_1 = FindChild("round/stage_1/wall_down");
  oWall_right_1 = FindChild("round/stage_1/wall_right");
  oSenceStage = FindChild("sencestage");
  ButtleItemList = FindChild("sencestage/buttleitemlist");
  oSenceButtleList = FindChild("sencestage/buttlelist");
  itemtypelist = FindChild("itemtypelist");
  BulletPrefabs = FindChild("BulletPrefabs");
  TuoWeiPrefabs = FindChild("TuoWeiPrefabs");
  PerfabList = FindChild("PerfabList");
  FloorList = FindChild("FloorItem");
  oWarningEffect = FindChild("WarningEffect");
  warningani = oWarningEffect ? oWarningEffect->GetComponent<Animator>() : nullptr;
  oAimList = FindChild("AimList");
  oAim = FindChild("AimList/aim");
  oButtleNumObj = FindChild("bulletnum");
  textButtleNum = oButtleNumObj ? oButtleNumObj->GetComponent<TextMesh>() : nullptr;
}

void GameContrl::Awake() {
  inst = this;
  FindSceneObjects();
  for (GameObject* holder : {itemtypelist.get(), BulletPrefabs.get(), TuoWeiPrefabs.get(),
                             PerfabList.get(), FloorList.get(), oAim.get()})
    if (holder) holder->SetActive(false);
  itempool = gameObject()->AddComponent<ItemPoolCon>();
  itempool->BoardBallHolder = oBulletList;
  itempool->setDate(itemtypelist.get(), BulletPrefabs.get(), TuoWeiPrefabs.get(), PerfabList.get(),
                    FloorList.get());
  nLayWall = LayerMask::GetMask({"wall"});
  layermask = LayerMask::GetMask({"item", "wall"});
  targetmask = LayerMask::GetMask({"Plane"});
  if (oButtleNumObj) oButtleNumObj->SetActive(false);
}

void GameContrl::OnDestroy() {
  // Cleared only if it still points here, so a newer instance that has taken over stays
  // registered.
  if (inst == this) inst = nullptr;
  // The root may outlive this object; dropping its pointer keeps a later map load from calling a
  // destroyed listener.
  if (gameRoot::inst && gameRoot::inst->mapLoadListener == this)
    gameRoot::inst->mapLoadListener = nullptr;
}

void GameContrl::Update() {
  GetInputDirection();
  CheckAddSpeed();
  CheckVolleyBound();
  if (bMoveEffect) CheckMapMoveEffect();
}

void GameContrl::OnLoadOk() {
  if (gameRoot::inst) mainCamera = gameRoot::inst->mainCamera;
  if (gameBodyUI::inst && gameBodyUI::inst->gameObject()->activeSelf())
    gameBodyUI::inst->gameObject()->SetActive(false);
  if (mainUI::inst) mainUI::inst->OpenMainUI();
}

std::optional<mapBaseXML> GameContrl::GetMapBaseData(int level) const {
  if (!gameRoot::inst) return std::nullopt;
  const mapBaseXML* found = gameRoot::inst->mapBaseXMLDict.find(level);
  // A copy, so changes by the caller don't reach the loaded table.
  return found ? std::optional<mapBaseXML>(*found) : std::nullopt;
}

const ButtleXML* GameContrl::Skin(int id) {
  return gameRoot::inst ? gameRoot::inst->mapButtleDateDict.find(id) : nullptr;
}

// Searches a different table from Skin, so an id found by one may be null in the other.
const ButtleXML* GameContrl::ShownSkin(int id) {
  return gameRoot::inst ? gameRoot::inst->mapShowButtleDateDict.find(id) : nullptr;
}

// Takes direct children that carry an ItemObjCon. The result is a separate list, so cells may
// leave the board while a caller walks it, but the pointers don't keep a destroyed cell alive.
std::vector<ItemObjCon*> GameContrl::BoardCells() const {
  std::vector<ItemObjCon*> cells;
  if (!oItemList) return cells;
  for (const auto& child : oItemList->children())
    if (ItemObjCon* cell = child->GetComponent<ItemObjCon>()) cells.push_back(cell);
  return cells;
}

std::vector<ItemObjCon*> GameContrl::GetRayObjList(float z, float x, int nType, int isdj) const {
  std::vector<ItemObjCon*> found;
  for (ItemObjCon* cell : BoardCells()) {
    const Vector3 p = cell->transform().localPosition();
    // Compared exactly, without tolerance: z and x should come from a cell's own local position or
    // from the same arithmetic, since a rounding difference finds nothing.
    const bool sameZ = p.z == z, sameX = p.x == x;
    const bool match = (nType == kRayRow && sameZ) || (nType == kRayColumn && sameX) ||
                       (nType == kRayRowAndColumn && (sameZ || sameX)) ||
                       (nType == kRayPlace && sameZ && sameX);
    if (!match) continue;
    // kRayBricks keeps the kinds that count for the win, kRayBreakable those that can be broken;
    // another value keeps each cell that matched.
    if (isdj == kRayBricks && IsPaiChu(cell->m_nItemType)) continue;
    if (isdj == kRayBreakable && IsPaiChuBoom(cell->m_nItemType)) continue;
    found.push_back(cell);
  }
  return found;
}

std::vector<ItemObjCon*> GameContrl::GetItemTypeList() const {
  std::vector<ItemObjCon*> bricks;
  for (ItemObjCon* cell : BoardCells())
    if (!IsPaiChu(cell->m_nItemType)) bricks.push_back(cell);
  return bricks;
}

bool GameContrl::BrickToCome() const {
  if (!mapXmlData) return false;
  for (const auto& [key, cells] : mapXmlData->mapDict) {
    // Looks only at keys from 0 up to, but not including, m_nStartRow: with 3, keys 0, 1 and 2.
    if (key < 0 || key >= m_nStartRow) continue;
    for (const CellData& cell : cells)
      if (!IsPaiChu(parseField(cell, 2))) return true;
  }
  return false;
}

std::vector<ItemObjCon*> GameContrl::GetAllUsedObjList() const {
  std::vector<ItemObjCon*> used;
  for (ItemObjCon* cell : BoardCells())
    if (cell->isUsed) used.push_back(cell);
  return used;
}

float GameContrl::GetMixColumn() const {
  // Also the upper limit of the result: a board without bricks gives 19.
  float lowest = 19;
  for (ItemObjCon* cell : GetItemTypeList())
    lowest = std::min(lowest, cell->transform().localPosition().z);
  return lowest;
}

std::vector<std::pair<std::string, ItemObjCon*>> GameContrl::szFindPosItem(float x) const {
  std::vector<std::pair<std::string, ItemObjCon*>> column;
  for (ItemObjCon* cell : BoardCells()) {
    const Vector3 p = cell->transform().localPosition();
    // The key joins x and z with a dash, so x 2.5 and z -3 give "2.5--3".
    if (p.x == x) column.emplace_back(numberText(p.x) + "-" + numberText(p.z), cell);
  }
  return column;
}

ItemObjCon* GameContrl::OnCreateItemObj(const CellData& cell, GameObject* parent, int mode) {
  const int row = parseField(cell, 0), column = parseField(cell, 1), kind = parseField(cell, 2);
  GameObject* object = itempool ? itempool->GetItemObj(kind) : nullptr;
  if (!object || !parent) return nullptr;
  // Parented first, without keeping the world pose. Position, scale and rotation are then all set,
  // because a reused object may still hold those of its last place.
  object->transform().SetParent(&parent->transform(), false);
  const bool big = mode == 3 || mode == 4;
  object->transform().setLocalPosition(CellPlace(cell, mode));
  object->transform().setLocalScale(Vector3(big ? 0.65f : 1.0f));
  object->transform().setLocalEulerAngles(Vector3(0));
  object->name = std::to_string(row) + "-" + std::to_string(column);
  // A reused object may already carry its behaviour, so one is added only when missing, and it is
  // switched on in either case.
  ItemObjCon* con = object->GetComponent<ItemObjCon>();
  if (!con) con = object->AddComponent<ItemObjCon>();
  con->setEnabled(true);
  con->SetData(itempool.get(), cell, mode);
  // Comes after SetData, so an object that was inactive wakes already placed and filled.
  object->SetActive(true);
  if (UpdateManager::inst) UpdateManager::inst->AddItemObjConList(con);
  return con;
}

Vector3 GameContrl::CellPlace(const CellData& cell, int mode) const {
  const int row = parseField(cell, 0), column = parseField(cell, 1);
  const bool big = mode == 3 || mode == 4;
  const float pitch = big ? globalData::fBigItemSize : globalData::fItemSize;
  const Vector3 origin = mode == 3   ? globalData::vBigMainMapStartPos
                         : mode == 4 ? globalData::vBigGameMapStartPos
                                     : globalData::vMapStartPos;
  // Mode 2 counts rows from 0 and mode 1 from 1; the others count from m_nStartRow. With
  // m_nStartRow 10, row 12 gives 2, two pitches below the origin in z, and row 9 gives -1, one
  // pitch above it.
  const int index = mode == 2 ? row : mode == 1 ? row - 1 : row - m_nStartRow;
  return Vector3(origin.x + pitch * static_cast<float>(column - 1), 0,
                 origin.z - pitch * static_cast<float>(index));
}

void GameContrl::ClearMapItem(GameObject* parent) {
  if (!parent || !itempool) return;
  // Gathered first, because giving a cell back may take it out of children() and upset a loop over
  // it.
  std::vector<GameObject*> cells;
  for (const auto& child : parent->children()) cells.push_back(child.get());
  for (GameObject* cell : cells) itempool->OnCallBackOverItem(cell);
}

void GameContrl::ClearMapButtle() {
  for (size_t i = 0; i < AllButtleItemList.size(); ++i) {
    GameObject* ball = AllButtleItemList[i].get();
    if (!ball) continue;
    // m_listedBalls runs parallel to AllButtleItemList, index for index, so both are cleared
    // together. The ball's own index is reset before it goes back, or a pooled ball would still
    // claim a place in the emptied list.
    if (ButtleItemCon* con = m_listedBalls[i].get()) con->nListIndex = -1;
    if (itempool) itempool->OnCallBackOneButtleItem(ball);
  }
  AllButtleItemList.clear();
  m_listedBalls.clear();
}

// Every sound of play comes through here, on to the player's sound table.
void GameContrl::PlaySound(const std::string& name, int nType) {
  // Without a root, player or sound table the sound is skipped silently.
  if (gameRoot::inst && gameRoot::inst->HeroPlayer && gameRoot::inst->HeroPlayer->playerSound)
    gameRoot::inst->HeroPlayer->playerSound->playSound(name, -1, nType);
}

void GameContrl::Vibrate(int milliseconds) {
  if (!gameRoot::inst || !gameRoot::inst->HeroPlayer) return;
  // Only a setting of exactly 1 lets the device vibrate.
  if (gameRoot::inst->HeroPlayer->userData.setupVibrate == 1) Application::Vibrate(milliseconds);
}
