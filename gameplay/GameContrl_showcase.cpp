// The live demonstration board of a ball skin: level 1000's board under "sencestage" and five
// balls of the skin that bounce for ever, rebuilt once they have cleared it.
#include <string>

#include "boot/ButtleXML.h"
#include "boot/gameRoot.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Random.h"
#include "gameplay/ButtleItemCon.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemPoolCon.h"
#include "gameplay/UpdateManager.h"

namespace {

constexpr int kShowcaseLevel = 1000;
constexpr int kShowcaseBalls = 5;
constexpr float kSpawnEvery = 0.08f;
// Seconds the first new ball waits for each old one handed back, so five old balls mean half a
// second.
constexpr float kDelayPerReturnedBall = 0.1f;
constexpr float kRebuildDelay = 0.5f;

// Copies the pointers out, so callers can hand the balls back without walking a child list that
// may change meanwhile. A null parent gives an empty list.
std::vector<GameObject*> childrenOf(const Ref<GameObject>& parent) {
  std::vector<GameObject*> found;
  if (parent)
    for (const auto& child : parent->children()) found.push_back(child.get());
  return found;
}

}  // namespace

// Keeps its own copy of the skin before looking for the map, because OnCreateButtleMap takes no
// skin and reads it from mapButtleXml, as does the later rebuild. If level 1000 is not loaded yet,
// this registers as the load listener and builds nothing for now.
void GameContrl::CreateButtleSence(const ButtleXML& skin) {
  mapButtleXml = skin;
  if (!gameRoot::inst) return;
  if (gameRoot::inst->mapXMLDict.contains(kShowcaseLevel)) {
    OnCreateButtleMap(kShowcaseLevel);
  } else {
    gameRoot::inst->mapLoadListener = this;
    gameRoot::inst->LoadOneMapXml(kShowcaseLevel, 4, 0);
  }
}

// Lays the board first, then replaces the balls. With five old balls the spawning starts after 5 *
// 0.1 = 0.5 s and the last new ball comes at about 0.82 s; with none it starts at once. Returns
// without a change if the map, the parent or the skin is absent.
void GameContrl::OnCreateButtleMap(int level) {
  const mapXML* map = gameRoot::inst ? gameRoot::inst->mapXMLDict.find(level) : nullptr;
  if (!map || !ButtleItemList || !mapButtleXml) return;
  ClearMapItem(ButtleItemList.get());
  // Placement counts rows from the start row; the running level's must come back unchanged.
  const int levelStartRow = m_nStartRow;
  m_nStartRow = map->nStartrow;
  for (const auto& [key, cells] : map->mapDict)
    for (const CellData& cell : cells)
      if (!cell.empty()) OnCreateItemObj(cell, ButtleItemList.get(), 0);
  m_nStartRow = levelStartRow;
  nCreateSenceButtleNum = kShowcaseBalls;
  nCreateButtleID = mapButtleXml->id;
  nCreateTuoWeiID = mapButtleXml->nTuoWei;
  // The spawn timer goes on ticking after its fifth ball, so the old one has to go before a new
  // one starts.
  CancelInvoke("CreateShowButtle");
  const std::vector<GameObject*> flying = childrenOf(oSenceButtleList);
  for (GameObject* ball : flying)
    if (itempool) itempool->OnCallBackOneButtleItem(ball);
  const float delay = kDelayPerReturnedBall * static_cast<float>(flying.size());
  InvokeRepeating("CreateShowButtle", delay, kSpawnEvery, [this] { CreateShowButtle(); });
}

// Runs on each tick until the countdown reaches 0; later ticks do nothing. The balls are named
// sencebuttle_4 down to sencebuttle_0. They are not put in AllButtleItemList, so a volley's recall
// and counts do not touch them.
void GameContrl::CreateShowButtle() {
  if (nCreateSenceButtleNum == 0 || !itempool || !oSenceButtleList) return;
  --nCreateSenceButtleNum;
  GameObject* ball = itempool->GetButtleItemObj(nCreateButtleID, nCreateTuoWeiID);
  if (!ball) return;
  ball->transform().SetParent(&oSenceButtleList->transform(), false);
  ball->name = "sencebuttle_" + std::to_string(nCreateSenceButtleNum);
  if (SphereCollider* collider = ball->GetComponent<SphereCollider>()) collider->setEnabled(true);
  const Vector3 scale = ball->transform().localScale();
  const float height = scale.y / 2, radius = scale.x / 2;
  ball->transform().setLocalPosition(Vector3(0, height, -14));
  ball->SetActive(true);
  // Within 80 degrees of straight up the board.
  const float yaw = static_cast<float>(Random::Range(280, 441)) - 360.0f;
  ball->transform().setEulerAngles(Vector3(0, yaw, 0));
  ButtleItemCon* con = ButtleItemCon::Fresh(ball);
  // The direction is the ball's forward vector, so the rotation has to be set before this.
  con->setDate(glm::normalize(ball->transform().forward()), layermask, radius, height,
               nCreateButtleID, nCreateTuoWeiID, "sencebuttle", {}, "00A6DB");
  if (UpdateManager::inst) UpdateManager::inst->AddButtleItemList(con);
}

// Rebuilds when the board is empty while balls are still out. An empty board alone does not count,
// as it is also the state with nothing on show.
void GameContrl::CheckSenceItemNum() {
  if (!oSenceButtleList || !ButtleItemList) return;
  if (oSenceButtleList->children().empty() || !ButtleItemList->children().empty()) return;
  ClearButtleSenceItme();
  // Has to come after ClearButtleSenceItme, which cancels an invoke of this same name.
  Invoke("DelayCreateSence", kRebuildDelay, [this] { DelayCreateSence(); });
}

void GameContrl::DelayCreateSence() {
  if (mapButtleXml) CreateButtleSence(*mapButtleXml);
}

// Empties the board and stops both timers. mapButtleXml is kept, which lets DelayCreateSence build
// the same skin again.
void GameContrl::ClearButtleSenceItme() {
  CancelInvoke("DelayCreateSence");
  CancelInvoke("CreateShowButtle");
  nCreateSenceButtleNum = 0;
  nCreateButtleID = -1;
  nCreateTuoWeiID = -1;
  ClearMapItem(ButtleItemList.get());
  for (GameObject* ball : childrenOf(oSenceButtleList))
    if (itempool) itempool->OnCallBackOneButtleItem(ball);
}
