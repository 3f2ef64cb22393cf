// The end of a volley: balls back, the board's advance of one row, the warning at the death
// line, new rows, the win check and scoring.
#include <algorithm>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/core/Debug.h"
#include "engine/render/Animator.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "gameplay/ButtleItemCon.h"
#include "gameplay/CellKind.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemPoolCon.h"
#include "hud/gameBodyUI.h"
#include "profile/NetLiving.h"

namespace {

constexpr float kAdvanceSeconds = 0.5f;

}  // namespace

// A ball reported twice is counted once, because RemoveBall fails the second time. Otherwise the
// count would run ahead and end the volley with balls still out.
void GameContrl::OnCallBackButtleArray(ButtleItemCon& ball) {
  if (!RemoveBall(ball)) return;
  if (itempool) itempool->OnCallBackOneButtleItem(ball);
  ++m_nCallBackNum;
  ShowBallCount(m_nCallBackNum);
  CheckVolleyOver();
}

// Called after each ball counted back, and does nothing until the total is reached: 20 balls with
// a bonus of 12 wait for 32. Balls gained in flight raise the total and so are waited for too. A
// rainbow level has no advance; its first finished volley ends the game.
void GameContrl::CheckVolleyOver() {
  if (m_nCallBackNum < m_nMaxButtleNum + m_nFlagButtleNum) return;
  EndVolley();
  if (!IsRainbowLevel()) {
    OnStartMoveDown();
  } else if (NetLiving* player = hero()) {
    GameEndData finished;
    finished.score = 1;
    player->GameEnd(1, m_nGameModeType, m_nGameLevel, finished);
  }
}

// Hands the used cells back before OnStartMoveDown collects the board, so they neither move nor
// count there.
void GameContrl::EndVolley() {
  CheckAddSorceEffect();
  fCheckAddSpeedTime = 0;
  if (gameBodyUI::inst) gameBodyUI::inst->OnChangeList(0);
  for (ItemObjCon* cell : GetAllUsedObjList())
    if (itempool) itempool->OnCallBackOverItem(cell->gameObject());
  if (gameBodyUI::inst) gameBodyUI::inst->OnChangeButStat(true);
}

// Decides between loss, a turn without advance, and the advance, which it merely sets up for
// CheckMapMoveEffect. A movable cell already at the death line loses the game unless IsPaiChu
// excepts its kind; excepted cells are put aside and removed after the loop, so a loss returns
// with the board intact.
void GameContrl::OnStartMoveDown() {
  vMoveItemPos.clear();
  std::vector<GameObject*> putAside;
  for (ItemObjCon* cell : BoardCells()) {
    if (!cell->isMove) continue;
    const Vector3 p = cell->transform().localPosition();
    const bool atDeathLine = p.z <= globalData::fDieLine;
    if (atDeathLine && IsPaiChu(cell->m_nItemType)) {
      putAside.push_back(cell->gameObject());
    } else if (atDeathLine) {
      nStartGame = 0;
      if (NetLiving* player = hero()) player->GameEnd(1, m_nGameModeType, m_nGameLevel, {});
      return;
    } else {
      vMoveItemPos.emplace_back(cell->gameObject(), p);
    }
  }
  for (GameObject* cell : putAside)
    if (itempool) itempool->OnCallBackOverItem(cell);
  // The turn ends here without moving the board. The steps are those of OnTweenEffectComplete
  // without the new row and the win check.
  if (CheckTsEffect()) {
    CheckItemEffect();
    m_nFlagButtleNum = 0;
    ShowBallCount(m_nMaxButtleNum);
    CheckItemZhongDu();
    CheckDaoJuButtleEffect();
    InitButtle(0);
    isFire = false;
    return;
  }
  vStartMovePos = Vector3(0);
  vEndMovePos = Vector3(0, 0, -3);
  dur = 0;
  bMoveEffect = true;
  // The running total of the advances, -12 after four of them. A level start sets it to 0 and an
  // undo puts the earlier value back.
  fDownMove -= 3;
}

// Places each cell at its start plus a common offset instead of adding small steps, so rounding
// does not build up. At 0.2 s of 0.5 the offset is 0.4 * -3 = -1.2; the last frame is limited to
// exactly -3.
void GameContrl::CheckMapMoveEffect() {
  dur += Time::deltaTime();
  vDownMovePos =
      vStartMovePos + (vEndMovePos - vStartMovePos) * std::min(1.0f, dur / kAdvanceSeconds);
  bool danger = false;
  for (auto& [object, start] : vMoveItemPos) {
    GameObject* cell = object.get();
    if (!cell) continue;
    const Vector3 p = start + vDownMovePos;
    cell->transform().setLocalPosition(p);
    const ItemObjCon* con = cell->GetComponent<ItemObjCon>();
    // An exact comparison, which the exact final offset makes possible; a cell still on its way
    // normally does not match.
    if (con && !IsPaiChu(con->m_nItemType) && p.z == globalData::fDieLine) danger = true;
  }
  GameObject* warning = oWarningEffect.get();
  const bool shown = warning && warning->activeSelf();
  if (danger && !shown) {
    if (!(gameBodyUI::inst && gameBodyUI::inst->PlayHlszyEffect(nUseButtleType)))
      PlaySound("warning", 0);
    if (warning) warning->SetActive(true);
    if (warningani) warningani->SetInteger("Warning", 1);
  } else if (!danger && shown) {
    warning->SetActive(false);
    if (warningani) warningani->SetInteger("Warning", 1);
  }
  if (dur >= kAdvanceSeconds) {
    bMoveEffect = false;
    dur = 0;
    OnTweenEffectComplete();
    vMoveItemPos.clear();
  }
}

// The order matters. Switch cells change before the new row enters, so new switches arrive in
// their own state. The win check follows the new row, so its bricks count. isFire is cleared last,
// when the turn's work is done.
void GameContrl::OnTweenEffectComplete() {
  CheckItemEffect();
  OnStartAddRow();
  m_nFlagButtleNum = 0;
  ShowBallCount(m_nMaxButtleNum);
  if (!OnCheckGameOver()) {
    CheckItemZhongDu();
    CheckDaoJuButtleEffect();
  }
  InitButtle(0);
  isFire = false;
}

void GameContrl::CheckItemEffect() {
  for (ItemObjCon* cell : BoardCells())
    if (cell->m_nItemType == CellKind::SwitchOpen || cell->m_nItemType == CellKind::SwitchClosed)
      cell->OnChangeItemType();
  LockStackedCells();
}

// Cells stacked on a cell that may not move may not move either, up to the first gap.
void GameContrl::LockStackedCells() {
  // Cells locked by this pass count as anchors as well. The pass just takes movement away; giving
  // it back is the work of OnUnLockItem.
  for (ItemObjCon* anchor : BoardCells()) {
    if (anchor->isMove) continue;
    const Vector3 p = anchor->transform().localPosition();
    for (float z = p.z + globalData::fItemSize; z <= globalData::vMapStartPos.z;
         z += globalData::fItemSize) {
      const std::vector<ItemObjCon*> above =
          GetRayObjList(z, p.x, GameContrl::kRayPlace, GameContrl::kRayAllCells);
      if (above.empty()) break;
      for (ItemObjCon* cell : above) cell->isMove = false;
    }
  }
}

// Frees the stack above a position up to the first gap, starting one pitch higher, so a cell at
// the position itself is not touched. Anchors in the stack stay fixed.
void GameContrl::OnUnLockItem(Vector3 position) {
  for (float z = position.z + globalData::fItemSize; z <= globalData::vMapStartPos.z;
       z += globalData::fItemSize) {
    const std::vector<ItemObjCon*> above =
        GetRayObjList(z, position.x, GameContrl::kRayPlace, GameContrl::kRayAllCells);
    if (above.empty()) break;
    for (ItemObjCon* cell : above)
      if (cell->m_nItemType != CellKind::Anchor) cell->isMove = true;
  }
}

// Start row 3 brings in rows 2, 1 and 0 on three advances, then nothing more. A row without cells
// in the map still uses up an advance.
void GameContrl::OnStartAddRow() {
  if (m_nStartRow - 1 < 0 || !mapXmlData) return;
  // Lowered before the cells are placed, because their places are counted from the start row.
  --m_nStartRow;
  if (const auto* cells = mapXmlData->mapDict.find(m_nStartRow)) {
    for (const CellData& cell : *cells) {
      // A stack held by an anchor can reach the top row; its places stay held.
      const Vector3 place = CellPlace(cell, 0);
      if (!GetRayObjList(place.z, place.x, GameContrl::kRayPlace, GameContrl::kRayAllCells)
               .empty()) {
        Debug::Log("[gameplay] GameContrl: cell " + cell[0] + "," + cell[1] +
                   " does not enter: its place is held");
        continue;
      }
      OnCreateItemObj(cell, oItemList.get(), 0);
    }
  }
  // A cell that entered onto a held stack is held too, or the next advance moves it into it.
  LockStackedCells();
}

bool GameContrl::BrickOnDeathLine() const {
  for (ItemObjCon* cell : GetItemTypeList())
    if (cell->transform().localPosition().z == globalData::fDieLine) return true;
  return false;
}

// Returns true for a win alone; a loss is found in OnStartMoveDown. A win needs no brick on the
// board and none still to come. The skills and the revive call this too, so a level can be won
// between volleys.
bool GameContrl::OnCheckGameOver() {
  if (!BrickOnDeathLine()) SetWarningEffect();
  if (BrickToCome() || !GetItemTypeList().empty()) return false;
  nStartGame = 0;
  bIsResult = true;
  // Drops a result still pending, so two calls in quick succession open one screen.
  CancelInvoke("OpenPassLevelUI");
  Invoke("OpenPassLevelUI", 0.5f, [this] { OpenPassLevelUI(); });
  return true;
}

void GameContrl::OpenPassLevelUI() {
  bIsResult = false;
  OnStartResultGame();
}

// Reports a win: the first argument is 0 here and 1 for a loss. Without the HUD, score, time and
// stars keep their defaults. Seconds are cut to whole numbers, 83.9 to 83.
void GameContrl::OnStartResultGame(const std::vector<int>& szReward) {
  GameEndData data;
  if (gameBodyUI* hud = gameBodyUI::inst) {
    data.score = hud->m_nNowSorce;
    data.seconds = static_cast<int>(Time::time() - hud->beginTime);
    data.nFireNum = hud->m_nFireNum;
    data.nStar = hud->GetNowSorceStarNum(hud->m_nNowSorce);
  }
  data.szReward = szReward;
  if (NetLiving* player = hero()) player->GameEnd(0, m_nGameModeType, m_nGameLevel, data);
}

// Hides the warning and does not show it; that is done in CheckMapMoveEffect.
void GameContrl::SetWarningEffect() {
  if (oWarningEffect && oWarningEffect->activeSelf()) oWarningEffect->SetActive(false);
}

// m_nDelButtleNum starts at 0 with each aimed shot, so the third call after it hands the HUD a 3.
// Types other than 0 are counted but show nothing.
void GameContrl::OnAddGameSorce(Vector3 position, Color color, int nType) {
  ++m_nDelButtleNum;
  if (nType == 0 && gameBodyUI::inst)
    gameBodyUI::inst->CreateAddScoreItem(position, m_nDelButtleNum, color);
}
