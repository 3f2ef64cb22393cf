// The player's ways out of and back into a turn: recall, undo, revive, retry, next level and
// the way back to the lobby.
#include <algorithm>
#include <cstdlib>

#include "boot/gameRoot.h"
#include "gameplay/ButtleItemCon.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemPoolCon.h"
#include "gameplay/UpdateManager.h"
#include "hud/gameBodyUI.h"
#include "lobby/mainUI.h"
#include "profile/NetLiving.h"
#include "services/CAnalytics.h"

namespace {

// Null while there is no root or it holds no analytics object, so each caller tests the pointer
// before reporting.
CAnalytics* analytics() {
  return gameRoot::inst ? gameRoot::inst->analytic.get() : nullptr;
}

}  // namespace

// Counts the balls not yet fired as back at once, then tells those in flight to return. With 10
// balls, 4 fired and 1 back, m_nCallBackNum goes from 1 to 7 and the 3 in flight are left to make
// up the 10. Does nothing while an undo is under way (bIsCallBack 2).
void GameContrl::OnCallBackAllButtle() {
  if (bIsCallBack == 2) return;
  // Read before the counts change: adding the unfired balls can reach the total by itself, and the
  // volley would then look as if it had ended earlier.
  const bool volleyOpen = isFire && m_nCallBackNum < m_nMaxButtleNum + m_nFlagButtleNum;
  StopFireTimer();
  m_nCallBackNum += m_nButtleNum;
  m_nButtleNum = 0;
  for (auto& ref : AllButtleItemList)
    if (ButtleItemCon* ball = ref ? ref->GetComponent<ButtleItemCon>() : nullptr)
      ball->OnCallBackEffect(1);
  // With nothing in flight no ball would ever arrive to end the volley; a volley whose balls
  // are all back has already ended (it may be advancing, or the level may be over).
  if (volleyOpen && AllButtleItemList.empty()) CheckVolleyOver();
}

// Puts back what TakeUndoSnapshot stored. It runs just when bIsCallBack is 1, the value the
// snapshot sets, and leaves 0 behind, so one shot can be undone once.
void GameContrl::OnCallBackLastGame() {
  if (bIsCallBack != 1) return;
  bIsCallBack = 2;
  StopFireTimer();
  bMoveEffect = false;
  vMoveItemPos.clear();
  if (gameBodyUI* hud = gameBodyUI::inst) {
    hud->ClearGameBody();
    hud->StopAddScoreEffect();
  }
  ClearMapItem(oItemList.get());
  ClearMapButtle();
  m_nFlagButtleNum = 0;
  m_nMaxButtleNum = m_nCloneMaxButtleNum;
  // The advance lowered the start row and entered a row of the map. With the old value back, that
  // same row enters again after the next volley.
  m_nStartRow = m_nCloneStartRow;
  fDownMove = m_fCloneDownMove;
  if (gameBodyUI::inst) gameBodyUI::inst->UpdateSorceNum(m_nCloneGameSorce);
  vFireInit = vCloneBulletPos;
  if (oBullet) {
    oBullet->transform().setPosition(vFireInit);
    oBullet->SetActive(true);
  }
  SetLabel(m_nMaxButtleNum + m_nFlagButtleNum, vFireInit.x);
  RebuildFromSnapshot();
  fCheckAddSpeedTime = 0;
  if (gameBodyUI* hud = gameBodyUI::inst) {
    hud->OnChangeList(0);
    hud->OnChangeButStat(true);
  }
  isFire = false;
  // If the undone volley cleared the level, its result screen may still be waiting on the
  // half-second delay and would open over the restored board.
  CancelInvoke("OpenPassLevelUI");
  bIsCallBack = 0;
  m_nDelButtleNum = 0;
  SetWarningEffect();
  isMfEffect = false;
  szDaoJuEffect.reset();
  nStartGame = 1;
}

// Takes a pooled object for each stored cell by its kind, the third data field, and places it at
// the stored position, not at the row and column in the data, since the cell may have advanced
// since it entered. Iron walls are not in the snapshot and so do not return.
void GameContrl::RebuildFromSnapshot() {
  for (const ItemSnapshot& entry : szCloneItemObjList) {
    const int kind = entry.data.size() > 2 ? std::atoi(entry.data[2].c_str()) : 0;
    GameObject* object = itempool ? itempool->GetItemObj(kind) : nullptr;
    if (!object || !oItemList) continue;
    object->transform().SetParent(&oItemList->transform(), false);
    object->transform().setPosition(entry.position);
    object->transform().setLocalScale(Vector3(1));
    object->name = entry.name;
    ItemObjCon* con = object->GetComponent<ItemObjCon>();
    if (!con) con = object->AddComponent<ItemObjCon>();
    con->setEnabled(true);
    con->SetData(itempool.get(), entry.data, 0);
    object->SetActive(true);
    if (UpdateManager::inst) UpdateManager::inst->AddItemObjConList(con);
  }
  LockStackedCells();
}

void GameContrl::RemoveLowestBrickLine() {
  const float z = GetMixColumn();
  for (ItemObjCon* brick : GetRayObjList(z, 0, GameContrl::kRayRow, GameContrl::kRayBricks))
    brick->OnCheckItemRemoveEffect(1);
}

// nStartGame is set before OnCheckGameOver, which puts it back to 0 if the three lines were the
// last bricks. In the other order a win would be overwritten.
void GameContrl::AdsReviveGame() {
  for (int i = 0; i < 3; ++i) RemoveLowestBrickLine();
  nStartGame = 1;
  isFire = false;
  SetWarningEffect();
  OnCheckGameOver();
}

void GameContrl::OnAginGame() {
  if (CAnalytics* a = analytics()) a->analyticBeginGame(m_nGameLevel, 3);
  OnStartGuanKaGame(m_nGameLevel, 3);
}

// At the last level the minimum keeps the number where it is, so that level starts again: with a
// last level of 500, 500 gives min(501, 500) = 500.
void GameContrl::OnStartLastGame() {
  const int last = gameRoot::inst ? gameRoot::inst->gameDateXml.m_nBaseMaxMap : m_nGameLevel;
  const int next = std::min(m_nGameLevel + 1, last);
  if (CAnalytics* a = analytics()) a->analyticBeginGame(next, 2);
  OnStartGuanKaGame(next, 2);
}

void GameContrl::OnCallBackMainUI() {
  // Reported first, because m_nGameLevel is set to 0 a few lines below.
  if (CAnalytics* a = analytics()) a->analyticClickLobby(m_nGameLevel, 1);
  NetLiving* player = hero();
  if (player) player->InGameing(false);
  mapXmlData.reset();
  m_nGameLevel = 0;
  nStartGame = 0;
  bIsResult = false;
  bMoveEffect = false;
  bIsCallBack = 0;
  szCloneItemObjList.clear();
  isFire = false;
  isMfEffect = false;
  szDaoJuEffect.reset();
  if (oBullet && itempool) itempool->OnCallBackOneButtleItem(oBullet.get());
  oBullet.reset();
  if (player) player->CheckTryButtle();
  if (gameBodyUI::inst) gameBodyUI::inst->OnCloseGuideEvent();
  CancelInvoke("OpenPassLevelUI");
  // InitButtle may have a launcher due in 0.1 s; left pending, it would appear after the board was
  // cleared.
  CancelInvoke("CreateLauncher");
  m_nDelButtleNum = 0;
  StopFireTimer();
  ClearMapButtle();
  ClearMapItem(oItemList.get());
  fCheckAddSpeedTime = 0;
  fDownMove = 0;
  if (gameBodyUI::inst) gameBodyUI::inst->gameObject()->SetActive(false);
  if (mainUI::inst) mainUI::inst->OnCreateList(1);
}

// Stops the timer before clearing, so no new ball follows the cleared ones. The counts stay as
// they are and the turn is not ended.
void GameContrl::ClearButtleStopFire() {
  StopFireTimer();
  ClearMapButtle();
}
