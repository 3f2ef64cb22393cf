// The lobby's preview of a level, the level start, the board layout and the launcher.
#include <algorithm>
#include <charconv>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "gameplay/ButtleItemCon.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemPoolCon.h"
#include "gameplay/UpdateManager.h"
#include "hud/gameBodyUI.h"
#include "lobby/mainUI.h"
#include "profile/NetLiving.h"

namespace {

// Accepts an empty reference, so stage parts that are not set are passed over.
void show(const Ref<GameObject>& object, bool visible) {
  if (GameObject* o = object.get()) o->SetActive(visible);
}

// Moves and turns the camera to a pose over `seconds`, linearly.
Routine glideCamera(Ref<Camera> camera, Vector3 position, Vector3 euler, float seconds) {
  if (!camera) co_return;
  const Vector3 fromPos = camera->transform().position();
  const Vector3 fromRot = camera->transform().eulerAngles();
  float elapsed = 0;
  while (elapsed < seconds) {
    co_await NextFrame();
    // The camera may have gone during the wait, so it is tested again after each frame.
    if (!camera) co_return;
    elapsed += Time::deltaTime();
    // The last frame usually overshoots; 0.52 s of 0.5 would give 1.04, and the limit of 1 keeps
    // the camera from passing the target.
    const float t = std::min(1.0f, elapsed / seconds);
    camera->transform().setPosition(fromPos + (position - fromPos) * t);
    camera->transform().setEulerAngles(fromRot + (euler - fromRot) * t);
  }
}

}  // namespace

// Shows the level at once if its map is loaded; otherwise it asks for the map and registers as
// listener. The second argument of LoadOneMapXml tells the uses apart: 0 here, 1 for a level
// start, 4 for the demonstration board.
void GameContrl::OnPreviewMap(int level) {
  isFire = false;
  CancelInvoke("OpenPassLevelUI");
  show(oBullet, false);
  show(oButtleNumObj, false);
  SetWarningEffect();
  if (gameRoot::inst && gameRoot::inst->mapXMLDict.contains(level)) {
    OnCreatePreviewMap(level);
  } else if (gameRoot::inst) {
    gameRoot::inst->mapLoadListener = this;
    gameRoot::inst->LoadOneMapXml(level, 0, 0);
  }
}

void GameContrl::OnCreatePreviewMap(int level) {
  show(StageBackGround_1, false);
  mapBaseXmlData = GetMapBaseData(level);
  // A level without base data is shown as an ordinary one.
  const int nRainbowMap = mapBaseXmlData ? mapBaseXmlData->nRainbowMap : 0;
  // The walls a level start left would frame the other board kind after a rainbow level.
  PlaceWalls(nRainbowMap == 1);
  OnLoadShowMap(level, StageItemList_1.get(), nRainbowMap);
  m_nPreviewLevel = level;
}

// Shows the board from row 0, or from row 1 on a rainbow map, whereas OnCreateMap starts at the
// map's own nStartrow. The parent also becomes oItemList, the list that later clearing and placing
// work on.
void GameContrl::OnLoadShowMap(int level, GameObject* parent, int nRainbowMap) {
  const mapXML* map = gameRoot::inst ? gameRoot::inst->mapXMLDict.find(level) : nullptr;
  if (!map || !parent) return;
  ClearMapItem(parent);
  oItemList = parent;
  m_nStartRow = nRainbowMap == 1 ? 1 : 0;
  const int mode = nRainbowMap == 1 ? 3 : 0;
  for (const auto& [key, cells] : map->mapDict) {
    if (key < m_nStartRow) continue;
    for (const CellData& cell : cells)
      if (!cell.empty()) OnCreateItemObj(cell, parent, mode);
  }
  show(oSenceStage_1, true);
  if (mainUI::inst) mainUI::inst->OnCheckMainShow(level);
}

// Just switches what is visible; the cells stay on the stage.
void GameContrl::ChangeMainCamera(int) {
  if (mainUI::inst) mainUI::inst->gameObject()->SetActive(true);
  show(oSenceStage_1, false);
  show(oBullet, false);
  show(oButtleNumObj, false);
  SetWarningEffect();
}

// If the map is not loaded, it asks for it, passing the start type along, and returns before
// touching the state, so the current level stays as it was. Otherwise mapXmlData gets its own copy
// of the map, which must be there before OnStartGame, since that reads it without a test.
void GameContrl::OnStartGuanKaGame(int level, int startType) {
  if (!gameRoot::inst) return;
  const mapXML* map = gameRoot::inst->mapXMLDict.find(level);
  if (!map) {
    gameRoot::inst->mapLoadListener = this;
    gameRoot::inst->LoadOneMapXml(level, 1, startType);
    return;
  }
  beginGameType = startType;
  m_nGameModeType = 1;
  m_nGameLevel = level;
  mapXmlData = *map;
  mapBaseXmlData = GetMapBaseData(level);
  OnStartGame();
}

// Clears what the last level left before building the new one. The undo data goes first, or an
// undo could bring back cells of the old level. The timer stops before the balls are cleared, so
// none is fired into the new board.
void GameContrl::OnStartGame() {
  m_nButtleBianHao = 0;
  bMoveEffect = false;
  bIsCallBack = 0;
  m_nCloneMaxButtleNum = 0;
  vCloneBulletPos = Vector3(0);
  szCloneItemObjList.clear();
  m_nCloneGameSorce = 0;
  isMfEffect = false;
  szDaoJuEffect.reset();
  // A loss ends the turn before the one-volley bonus is dropped; it must not reach a new level.
  m_nFlagButtleNum = 0;
  if (NetLiving* player = hero()) player->GameStart(m_nGameLevel);
  PlaySound("start", 0);
  const bool rainbow = IsRainbowLevel();
  show(StageBackGround_1, !rainbow);
  PlaceWalls(rainbow);
  if (!rainbow) MoveCameraToBoard();
  StopFireTimer();
  ClearMapButtle();
  fCheckAddSpeedTime = 0;
  fDownMove = 0;
  if (gameBodyUI* hud = gameBodyUI::inst) {
    hud->OnChangeList(0);
    hud->OnChangeButStat(true);
  }
  isFire = false;
  // The map's balls plus those the player gained: 50 and 10 make a first volley of 60.
  m_nMaxButtleNum = mapXmlData->nButtleNum + (hero() ? hero()->m_nAdsAddButtleNum : 0);
  OnCreateMap();
  // Type 1 replaces the launcher even if the skin is the same, because a new level begins at the
  // map's start column.
  InitButtle(1);
  SetWarningEffect();
  if (mainUI::inst) mainUI::inst->gameObject()->SetActive(false);
  if (gameBodyUI* hud = gameBodyUI::inst) {
    hud->SetData(*mapXmlData, hero());
    hud->OnChangeList(0);
  }
}

// Looks the camera up once and keeps it. If it already stands at the board, as on a retry, there
// is no glide.
void GameContrl::MoveCameraToBoard() {
  if (!mainCamera && gameRoot::inst) mainCamera = gameRoot::inst->mainCamera;
  if (!mainCamera) mainCamera = Camera::main();
  if (!mainCamera || mainCamera->transform().position() == globalData::gameBodycamarpos) return;
  StartCoroutine(
      glideCamera(mainCamera, globalData::gameBodycamarpos, globalData::gameBodycamarRot, 0.5f));
}

void GameContrl::PlaceWalls(bool rainbow) {
  using G = globalData;
  // The table holds references to the wall members, not copies. Upper and lower walls share one
  // scale, left and right the other.
  const struct {
    Ref<GameObject>& wall;
    Vector3 position, scale;
  } walls[] = {
      {oWall_up_1, rainbow ? G::vBigMapUp : G::vMapUp, rainbow ? G::vBigMapHScale : G::vMapHScale},
      {oWall_down_1, rainbow ? G::vBigMapDown : G::vMapDown,
       rainbow ? G::vBigMapHScale : G::vMapHScale},
      {oWall_left_1, rainbow ? G::vBigMapLeft : G::vMapLeft,
       rainbow ? G::vBigMapVScale : G::vMapVScale},
      {oWall_right_1, rainbow ? G::vBigMapRight : G::vMapRight,
       rainbow ? G::vBigMapVScale : G::vMapVScale},
  };
  for (const auto& w : walls) {
    if (!w.wall) continue;
    w.wall->transform().setLocalPosition(w.position);
    w.wall->transform().setLocalScale(w.scale);
  }
}

// Lays the rows from nStartrow upwards; the lower ones wait for OnStartAddRow. With nStartrow 5,
// row 4 enters after the first advance and row 0 after the fifth.
void GameContrl::OnCreateMap() {
  oItemList = StageItemList_1;
  ClearMapItem(oItemList.get());
  m_nStartRow = mapXmlData->nStartrow;
  const int mode = IsRainbowLevel() ? 4 : 0;
  for (const auto& [key, cells] : mapXmlData->mapDict) {
    if (key < m_nStartRow) continue;
    for (const CellData& cell : cells) OnCreateItemObj(cell, oItemList.get(), mode);
  }
  // Without this the stack on an anchor would fall onto it in the first advance.
  LockStackedCells();
  show(oSenceStage_1, true);
}

// Makes the launcher match the player's skin. With none present, one is made at once at the start
// column. Type 0 keeps a launcher of the same skin and replaces another one where it stands; type
// 1 replaces it in either case and goes to the start column. A replacement arrives 0.1 s later,
// and until then oBullet is empty, so users of it have to test it.
void GameContrl::InitButtle(int nType) {
  if (NetLiving* player = hero()) {
    nUseButtleType = player->userData.nowButtleId;
    nUseButtleTuoWeiType = player->userData.nowTuoWeiId;
  }
  Transform* found = transform().Find("InitBullet");
  if (!found) {
    CreateLauncher(true, Vector3(0));
    return;
  }
  GameObject* launcher = found->gameObject();
  const ButtleItemCon* con = launcher->GetComponent<ButtleItemCon>();
  const bool sameSkin = con && con->GetButtleType() == nUseButtleType;
  if (sameSkin && nType == 0) return;
  const bool keepPlace = !sameSkin && nType == 0;
  // Read before the launcher goes to the pool, where its position is no longer ours to rely on.
  const Vector3 remembered = launcher->transform().position();
  if (itempool) itempool->OnCallBackOneButtleItem(launcher);
  oBullet.reset();
  ClearZhongDuEffect();
  szDaoJuEffect.reset();
  CancelInvoke("CreateLauncher");
  Invoke("CreateLauncher", 0.1f,
         [this, keepPlace, remembered] { CreateLauncher(!keepPlace, remembered); });
}

// Columns count from 1: column 1 lies at the origin and column 6 five pitches to its right.
// Without a map column 1 is used.
Vector3 GameContrl::StartColumnLaunchPoint() const {
  const bool rainbow = IsRainbowLevel();
  const Vector3 origin = rainbow ? globalData::vBigGameMapStartPos : globalData::vMapStartPos;
  const float pitch = rainbow ? globalData::fBigItemSize : globalData::fItemSize;
  const int column = mapXmlData ? mapXmlData->nDefineolumn : 1;
  return Vector3(origin.x + pitch * static_cast<float>(column - 1), fMoveObjHeight,
                 rainbow ? globalData::fBigButtle_Z : globalData::fButtle_Z);
}

// Builds the launcher under this object with the name InitBullet, by which InitButtle finds it
// again. The remembered place is ignored when atStartColumn is true, so callers may then pass
// zero.
void GameContrl::CreateLauncher(bool atStartColumn, Vector3 remembered) {
  const bool rainbow = IsRainbowLevel();
  const int skin = rainbow ? 2 : nUseButtleType;
  const int trail = rainbow ? -1 : nUseButtleTuoWeiType;
  GameObject* launcher = itempool ? itempool->GetButtleObj(skin) : nullptr;
  if (!launcher) return;
  launcher->transform().SetParent(&transform(), false);
  launcher->name = "InitBullet";
  if (SphereCollider* col = launcher->GetComponent<SphereCollider>()) {
    col->isTrigger = false;
    col->setEnabled(true);
  }
  ButtleItemCon* con = ButtleItemCon::Fresh(launcher);
  con->setInitButtle(skin, trail);
  if (UpdateManager::inst) UpdateManager::inst->AddButtleItemList(con);
  const Vector3 scale = launcher->transform().localScale();
  // Half the ball's size, later handed to the balls fired. It must be set before
  // StartColumnLaunchPoint, which uses fMoveObjHeight as the launch height.
  fMoveObjHeight = scale.y / 2;
  fBulletRadius = scale.x / 2;
  vFireInit = atStartColumn ? StartColumnLaunchPoint() : remembered;
  launcher->transform().setPosition(vFireInit);
  launcher->SetActive(true);
  oBullet = launcher;
  SetLabel(m_nMaxButtleNum, vFireInit.x);
}

// Moves the label in x, within 14 of the centre, and shows it; ShowBallCount changes the text
// alone.
void GameContrl::SetLabel(int count, float x) {
  GameObject* label = oButtleNumObj.get();
  if (!label) return;
  Vector3 p = label->transform().position();
  p.x = std::clamp(x, -14.0f, 14.0f);
  label->transform().setPosition(p);
  ShowBallCount(count);
  label->SetActive(true);
}

void GameContrl::ShowBallCount(int count) {
  TextMesh* label = textButtleNum.get();
  if (!label) return;
  // Room for the X and the longest int, 11 characters with its sign. A count of 12 gives "X12".
  char text[16] = {'X'};
  const char* end = std::to_chars(text + 1, text + sizeof text, count).ptr;
  label->text.assign(text, static_cast<size_t>(end - text));
}

// Ignored while a volley is out; InitButtle reads the player's skin again at the end of the turn,
// so the choice takes effect then. Rainbow levels keep their fixed skin.
void GameContrl::GameChangeButtle() {
  if (mapXmlData && m_nGameLevel != 0 && !IsRainbowLevel() && !isFire) InitButtle(0);
}
