// Firing a volley one ball every 0.08 s, the speed-up of a long volley, balls gained in flight,
// and the launch point that the first ball back fixes.
#include <algorithm>
#include <charconv>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/core/Debug.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "gameplay/ButtleItemCon.h"
#include "gameplay/CellKind.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemPoolCon.h"
#include "gameplay/UpdateManager.h"
#include "hud/gameBodyUI.h"
#include "profile/NetLiving.h"

namespace {

// Seconds between two balls. The first leaves without delay, so 50 balls take 49 * 0.08 = 3.92 s
// to leave.
constexpr float kFireEvery = 0.08f;

// Without a player both arguments keep their values, so a skin of -1 stays -1 and is looked up
// again at the next use.
void takePlayersSkin(int& skin, int& trail) {
  NetLiving* player = gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr;
  if (!player) return;
  skin = player->userData.nowButtleId;
  trail = player->userData.nowTuoWeiId;
}

}  // namespace

// Opens a volley. m_nButtleNum counts down the balls still to fire and m_nCallBackNum counts up
// those back; CheckVolleyOver ends the turn when the second reaches m_nMaxButtleNum +
// m_nFlagButtleNum. The snapshot comes before the timer starts, so it holds the board and ball
// count as they were before the first shot.
void GameContrl::OnMouseFireUp() {
  if (oAimList) oAimList->SetActive(false);
  if (nUseButtleType == -1) takePlayersSkin(nUseButtleType, nUseButtleTuoWeiType);
  isFire = true;
  activeInput = false;
  m_nCallBackNum = 0;
  fCheckAddSpeedTime = 0;
  fVolleyPlayTime = 0;
  bVolleyRecalled = false;
  m_nButtleNum = m_nMaxButtleNum + m_nFlagButtleNum;
  fMoveSpeed = globalData::fBaseButtleSpeed;
  // Zero stands for "no ball is back yet"; SerFristPos replaces it when the first one lands.
  vFireInit = Vector3(0);
  isMfEffect = false;
  szDaoJuEffect.reset();
  TakeUndoSnapshot();
  if (gameBodyUI* hud = gameBodyUI::inst) {
    hud->OnChangeList(1);
    hud->UpdateFrieNum(1);
  }
  StartFireTimer();
}

// Stores what OnCallBackLastGame needs and allows the undo by setting bIsCallBack to 1. It also
// starts per-volley counts afresh: m_nDelButtleNum, and bCrashNum on the board's cells, iron walls
// included.
void GameContrl::TakeUndoSnapshot() {
  bIsCallBack = 1;
  m_nCloneMaxButtleNum = m_nMaxButtleNum;
  m_nCloneGameSorce = gameBodyUI::inst ? gameBodyUI::inst->m_nNowSorce : 0;
  vCloneBulletPos = oBullet ? oBullet->transform().position() : vFireInit;
  m_nDelButtleNum = 0;
  m_nCloneStartRow = m_nStartRow;
  m_fCloneDownMove = fDownMove;
  szCloneItemObjList.clear();
  for (ItemObjCon* cell : BoardCells()) {
    cell->bCrashNum = 0;
    if (cell->m_nItemType != CellKind::IronWall) szCloneItemObjList.push_back(cell->GetItemData());
  }
}

// Cancels first, so that a repeated call does not leave two timers drawing on the same
// m_nButtleNum.
void GameContrl::StartFireTimer() {
  CancelInvoke("OnFire");
  InvokeRepeating("OnFire", 0, kFireEvery, [this] { OnFire(); });
}

void GameContrl::StopFireTimer() {
  CancelInvoke("OnFire");
}

// One tick of the fire timer. The tick after the last ball closes the firing: a volley of 3 fires
// at 0, 0.08 and 0.16 s, and the tick at 0.24 s stops the timer and starts the speed-up clock.
// While nStartGame is not 1 the ticks pass without firing.
void GameContrl::OnFire() {
  if (nStartGame != 1) return;
  if (m_nButtleNum <= 0) {
    StopFireTimer();
    // If a ball has already landed, the launcher stands at the new launch point and must stay
    // visible.
    if (IsZero(vFireInit)) {
      if (oBullet) oBullet->SetActive(false);
      if (textButtleNum) textButtleNum->text.clear();
    }
    nCheckNum = 0;
    fCheckAddSpeedTime = Time::time() + 5;
    // No ball would ever come back to end a volley of none.
    if (m_nMaxButtleNum + m_nFlagButtleNum <= 0) CheckVolleyOver();
    return;
  }
  if (IsRainbowLevel()) {
    nUseButtleType = 2;
    nUseButtleTuoWeiType = -1;
  }
  if (ButtleItemCon* con = LaunchBall(vAimStart, nUseButtleType, nUseButtleTuoWeiType)) {
    static const std::vector<Vector3> kNoPath;
    con->setDate(vMoveDir, layermask, fBulletRadius, fMoveObjHeight, nUseButtleType,
                 nUseButtleTuoWeiType, con->gameObject()->name,
                 mapXmlData ? mapXmlData->szButtlePathList : kNoPath, "00A6DB");
    if (UpdateManager::inst) UpdateManager::inst->AddButtleItemList(con);
  }
  ++m_nButtleBianHao;
  --m_nButtleNum;
}

// Takes a ball from the pool, names it by m_nButtleBianHao and lists it; callers raise that number
// afterwards. Returns null, with nothing listed, when no ball is to be had. AllButtleItemList and
// m_listedBalls grow together, and nListIndex is the ball's place in both, which RemoveBall relies
// on.
ButtleItemCon* GameContrl::LaunchBall(Vector3 position, int skin, int trail) {
  GameObject* ball = itempool ? itempool->GetButtleItemObj(skin, trail) : nullptr;
  if (!ball) return nullptr;
  if (oBulletList) ball->transform().SetParent(&oBulletList->transform(), false);
  ball->transform().setPosition(position);
  ball->transform().setEulerAngles(Vector3(0));
  // Written in place: a volley fires many balls a second.
  char name[32] = "buttle_";
  // The prefix is 7 characters long and to_chars adds no terminator, so the length comes from the
  // end pointer: number 42 gives "buttle_42".
  const char* end = std::to_chars(name + 7, name + sizeof name, m_nButtleBianHao).ptr;
  ball->name.assign(name, static_cast<size_t>(end - name));
  ball->SetActive(true);
  ButtleItemCon* con = ButtleItemCon::Fresh(ball);
  // Read before the ball is appended, so the size is its own index: 0 for the first.
  con->nListIndex = static_cast<int>(AllButtleItemList.size());
  AllButtleItemList.emplace_back(ball);
  m_listedBalls.emplace_back(con);
  return con;
}

// Between the shot and the first ball back vFireInit is zero, and the aim's start stands in for
// it.
Vector3 GameContrl::GetInitFirePos() const {
  return IsZero(vFireInit) ? vAimStart : vFireInit;
}

// A time of 0 means the clock is off. The first step comes 5 s after the firing closed, later ones
// 3 s apart, and speed grows by whole multiples of the base: twice at 5 s, three times at 8 s.
// While nStartGame is not 1 a due step is put off by 3 s without raising the speed.
void GameContrl::CheckAddSpeed() {
  const float now = Time::time();
  if (fCheckAddSpeedTime == 0 || now < fCheckAddSpeedTime || IsRainbowLevel()) return;
  if (nStartGame == 1) {
    if (gameBodyUI::inst) gameBodyUI::inst->onShowAddSpeedEffect();
    ++nCheckNum;
    fMoveSpeed = globalData::fBaseButtleSpeed * static_cast<float>(1 + nCheckNum);
  }
  fCheckAddSpeedTime = now + 3;
}

// Adds up frame time just while a volley is out, the board is still and the game runs. isFire
// stays true after the recall, so without bVolleyRecalled the next frame would recall and log
// again.
void GameContrl::CheckVolleyBound() {
  if (!isFire || bMoveEffect || nStartGame != 1 || bVolleyRecalled) return;
  fVolleyPlayTime += Time::deltaTime();
  if (fVolleyPlayTime < kVolleyBoundSeconds) return;
  bVolleyRecalled = true;
  Debug::LogError("[gameplay] GameContrl: a volley of level " + std::to_string(m_nGameLevel) +
                  " outlasted " + std::to_string(static_cast<int>(kVolleyBoundSeconds)) +
                  " s in play; its balls are recalled");
  OnCallBackAllButtle();
}

// Adds balls in the middle of a turn. Type 0 raises the ball count one by one and drops the balls
// from the position; type 1 raises it by the whole count, uses skin 1 and can open a volley of its
// own when none is running.
void GameContrl::OnCreateButtleItem(Vector3 position, int count, int nType) {
  if (nUseButtleType == -1) takePlayersSkin(nUseButtleType, nUseButtleTuoWeiType);
  int skin = nUseButtleType, trail = nUseButtleTuoWeiType;
  if (nType == 1) {
    if (!isFire) {
      if (oAimList) oAimList->SetActive(false);
      // No snapshot is taken for such a volley, so the undo is switched off.
      bIsCallBack = 0;
      activeInput = false;
      isFire = true;
      // Counts the player's own balls as already back, before the new ones are added to the total.
      // With 20 balls and 3 new ones the count starts at 20 of 23, and the volley ends after three
      // arrivals.
      m_nCallBackNum = m_nMaxButtleNum + m_nFlagButtleNum;
      fVolleyPlayTime = 0;
      bVolleyRecalled = false;
      fMoveSpeed = globalData::fBaseButtleSpeed;
      vFireInit = Vector3(0);
      if (gameBodyUI::inst) gameBodyUI::inst->OnChangeList(1);
      nCheckNum = 0;
      fCheckAddSpeedTime = Time::time() + 5;
    }
    m_nMaxButtleNum += count;
    skin = 1;
    trail = 1;
  }
  if (IsRainbowLevel()) {
    skin = 2;
    trail = -1;
  }
  for (int i = 0; i < count; ++i) {
    if (nType == 0) ++m_nMaxButtleNum;
    ButtleItemCon* con = LaunchBall(position, skin, trail);
    ++m_nButtleBianHao;
    if (!con) continue;
    if (UpdateManager::inst) UpdateManager::inst->AddButtleItemList(con);
    const std::string& name = con->gameObject()->name;
    if (nType == 1) {
      con->SetDivMove(layermask, fBulletRadius, fMoveObjHeight, skin, trail, name);
    } else {
      con->OnDropEffect(skin, trail, name);
    }
  }
}

// The first ball back fixes the next launch point; later calls leave it alone and return it. The
// label follows in x but is kept within 14 of the centre: a ball landing at 15 puts its label at
// 14.
Vector3 GameContrl::SerFristPos(Vector3 position) {
  if (IsZero(vFireInit)) {
    const float height = oBullet ? oBullet->transform().localScale().y / 2 : fMoveObjHeight;
    vFireInit = Vector3(position.x, height,
                        IsRainbowLevel() ? globalData::fBigButtle_Z : globalData::fButtle_Z);
    if (oBullet) oBullet->transform().setPosition(vFireInit);
    if (oButtleNumObj) {
      Vector3 p = oButtleNumObj->transform().position();
      p.x = std::clamp(vFireInit.x, -14.0f, 14.0f);
      oButtleNumObj->transform().setPosition(p);
    }
  }
  // OnFire hides the launcher if the last ball leaves before one has landed, so it is shown again
  // here.
  if (oBullet && !oBullet->activeSelf()) {
    oBullet->SetActive(true);
    ShowBallCount(m_nMaxButtleNum);
  }
  return vFireInit;
}

void GameContrl::DelOneObject(GameObject* ball) {
  if (!ball) return;
  // Unlisted before it goes to the pool, which may hand the same object out again.
  if (ButtleItemCon* con = ball->GetComponent<ButtleItemCon>()) RemoveBall(*con);
  if (itempool) itempool->OnCallBackOneButtleItem(ball);
  ++m_nCallBackNum;
  SetLabel(m_nCallBackNum, oButtleNumObj ? oButtleNumObj->transform().position().x : 0);
  if (oBullet) oBullet->SetActive(true);
  // The last ball back may be a path ball: the turn ends as for any other.
  CheckVolleyOver();
}

// Removes in constant time by moving the last ball into the gap, so the order of the list is not
// kept. Of five balls, removing index 1 moves the ball at 4 to 1 and sets its nListIndex to 1.
// Returns false if the stored index does not lead to this very ball, as on a second call for it.
bool GameContrl::RemoveBall(ButtleItemCon& ball) {
  const int index = ball.nListIndex;
  if (index < 0 || index >= static_cast<int>(AllButtleItemList.size()) ||
      AllButtleItemList[static_cast<size_t>(index)].get() != ball.gameObject())
    return false;
  ball.nListIndex = -1;
  const size_t at = static_cast<size_t>(index);
  AllButtleItemList[at] = std::move(AllButtleItemList.back());
  AllButtleItemList.pop_back();
  m_listedBalls[at] = std::move(m_listedBalls.back());
  m_listedBalls.pop_back();
  // False when the removed ball was itself the last one: nothing moved, so no index needs
  // changing.
  if (at < m_listedBalls.size())
    if (ButtleItemCon* moved = m_listedBalls[at].get()) moved->nListIndex = index;
  return true;
}
