/*
 * Moves one ball through straight flight with bounces, the glide back to the launch point and the
 * ride along a waypoint path; bMove, bMoveEffect and bNewMove mark these states. setDate arms a
 * shot. StepFlight casts ahead, keeps the hit until a step reaches it, then bounces or, at the
 * bottom wall, starts the glide, whose end is reported to GameContrl. Trigger cells can turn the
 * ball, or put it on a path that StepPathLeg follows leg by leg. StepFlight and StepPathLeg do not
 * test their own flags, so the caller must choose the right one.
 */
#include "gameplay/ButtleItemCon.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "boot/globalData.h"
#include "engine/core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "gameplay/CellKind.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemObjCon.h"
#include "gameplay/UpdateManager.h"

namespace {

constexpr float kGlideSeconds = 0.5f;
// Below this sideways part a bounce counts as straight up or down.
constexpr float kNearVertical = 0.05f;

// The ItemObjCon is looked for on the parent of the collider's object; the result is null without
// a parent or when the parent has none.
ItemObjCon* cellOfCollider(const Collider& collider) {
  GameObject* parent = collider.gameObject()->parentObject();
  return parent ? parent->GetComponent<ItemObjCon>() : nullptr;
}

std::string vectorText(Vector3 v, int decimals) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "(%.*f, %.*f, %.*f)", decimals, v.x, decimals, v.y, decimals,
                v.z);
  return buffer;
}

}  // namespace

// Reuses the component a pooled ball already has. It must be enabled again because OnReturnToPool
// disables it.
ButtleItemCon* ButtleItemCon::Fresh(GameObject* ball) {
  ButtleItemCon* con = ball->GetComponent<ButtleItemCon>();
  if (!con) con = ball->AddComponent<ButtleItemCon>();
  con->ResetState();
  con->setEnabled(true);
  return con;
}

ButtleItemCon::~ButtleItemCon() {
  // Out of both lists, the driver may be gone already: its link is left as it was.
  if (listedBy.driver && (inFixedList || inUpdateList)) listedBy.driver->ForgetButtleItem(this);
  // The transform must not go on asking a destroyed object for its position.
  if (transform().positionKeeper() == this) transform().keepPositionIn(nullptr);
}

void ButtleItemCon::MoveTo(Vector3 to) {
  Transform& t = gameObject()->transform();
  SphereCollider* col = flightCollider();
  // A mover is placed only under a parent whose world matrix is the identity, where the
  // transform would give `to` back with a zero's sign made +0.
  const Vector3 kept = to + Vector3(0.0f);
  // When the collider accepts the place, the position is kept here and the transform is only told
  // of the change, so m_keptPosition must be set before that notice. Without a collider, or when
  // it declines, the transform is written directly.
  if (col && col->placeMover(kept)) {
    m_keptPosition = kept;
    if (t.positionKeeper() != this) t.keepPositionIn(this);
    t.keptPositionChanged();
    return;
  }
  t.setPosition(to);
}

void ButtleItemCon::StorePendingHit(RaycastHit hit) {
  hitinfo = std::move(hit);
  // The remembered collider belongs to the former hit and has to go together with it.
  m_pendingHitCollider.forget();
}

// Radius, height, name and skin are left alone; setDate supplies them for each shot.
void ButtleItemCon::ResetState() {
  vMoveDir = Vector3(0, 0, 1);
  layermask = 0;
  bMove = false;
  fMoveSpeed = 1;
  m_nTuoWeiType = -1;
  szButtleMovePath.clear();
  mButtleXml = nullptr;
  StorePendingHit(RaycastHit{});
  isCollider = false;
  itemcon.reset();
  bMoveEffect = false;
  movetime = 0;
  fDleayTime = 0;
  fStartTime = 0;
  addx = 0;
  Triggeritemcon.reset();
  bNewMove = false;
  nGetNum = 0;
}

void ButtleItemCon::SetName(const std::string& name) {
  sName = name;
  m_showcase = name == "sencebuttle";
}

void ButtleItemCon::OnReturnToPool() {
  OnStopMove();
  setEnabled(false);
}

void ButtleItemCon::setDate(Vector3 direction, int mask, float radius, float height, int skin,
                            int trail, const std::string& name, const std::vector<Vector3>& path,
                            const std::string&) {
  spherecol = gameObject()->GetComponent<SphereCollider>();
  m_flightCollider.forget();
  if (spherecol) {
    spherecol->isTrigger = true;
    // The end of an earlier flight may have switched the collider off, so every shot switches it
    // on again.
    spherecol->setEnabled(true);
  }
  vMoveDir = direction;
  layermask = mask;
  fRadius = radius;
  fMoveObjHeight = height;
  SetName(name);
  m_nButtleType = skin;
  m_nTuoWeiType = trail;
  mButtleXml = GameContrl::Skin(skin);
  bMove = true;
  // An empty path leaves the stored one as it is; ResetState is what clears it.
  if (!path.empty()) szButtleMovePath.assign(path.begin(), path.end());
}

void ButtleItemCon::SetDivMove(int mask, float radius, float height, int skin, int trail,
                               const std::string& name) {
  // A draw of 1 gives yaw 271, 90 gives 360 and 178 gives 448, the same as 88, so the directions
  // fan out to both sides of yaw 0.
  TurnToYaw(270.0f + static_cast<float>(Random::Range(1, 179)));
  Vector3 direction = transform().forward();
  direction.y = 0;
  static const std::vector<Vector3> kNoPath;
  setDate(glm::normalize(direction), mask, radius, height, skin, trail, name, kNoPath, "");
}

void ButtleItemCon::setInitButtle(int skin, int trail) {
  m_nButtleType = skin;
  m_nTuoWeiType = trail;
}

void ButtleItemCon::OnDropEffect(int skin, int trail, const std::string& name) {
  m_nButtleType = skin;
  m_nTuoWeiType = trail;
  SetName(name);
  // Must be set before the call below, which reads it as the start of the glide.
  endVector = transform().position();
  GoToLaunchLine();
}

void ButtleItemCon::OnStopMove() {
  bMove = false;
  bMoveEffect = false;
  bNewMove = false;
  if (SphereCollider* col = spherecol.get()) col->isTrigger = false;
}

void ButtleItemCon::TurnToYaw(float yaw) {
  transform().setEulerAngles(Vector3(0, yaw, 0));
}

void ButtleItemCon::StepFlight() {
  GameContrl* game = GameContrl::inst;
  const bool showcase = isShowcase();
  if (!showcase && (!game || game->nStartGame != 1)) return;
  const Vector3 here = position();
  // The height is fixed, so casts and distances stay in one plane.
  nowVector = Vector3(here.x, fMoveObjHeight, here.z);
  fMoveSpeed = showcase || !game ? globalData::fBaseButtleSpeed : game->getNowSpeed();
  // A direction that normalizes to itself stays so until the next bounce or turn: most steps
  // need no square root.
  if (std::memcmp(&vMoveDir, &m_unitDirection, sizeof vMoveDir) != 0) {
    const Vector3 unit = glm::normalize(vMoveDir);
    // Remembered only if normalizing changed no bit; otherwise the next step normalizes again.
    if (std::memcmp(&unit, &vMoveDir, sizeof unit) == 0) m_unitDirection = unit;
    vMoveDir = unit;
  }
  // A pending hit on a cell that another ball broke meanwhile is gone: cast again now, or this
  // step could carry the ball through whatever stood behind the cell.
  if (isCollider && PendingHitGone()) isCollider = false;
  // A hit stays valid over several steps because the ball flies straight. At speed 0.4 with the
  // contact 1.0 away, the distances are 1.0, 0.6 and 0.2, and the third step strikes. Code that
  // changes vMoveDir in between must clear isCollider, as the Turn trigger does.
  if (!isCollider) {
    auto hit = game ? game->ballCasts.SphereCast(nowVector, fRadius, vMoveDir, 100, layermask)
                    : Physics::SphereCast(nowVector, fRadius, vMoveDir, 100, layermask);
    if (hit) {
      StorePendingHit(std::move(*hit));
      isCollider = true;
    }
  }
  if (isCollider && StrikePendingHit()) return;
  tarVector = nowVector + vMoveDir * fMoveSpeed;
  MoveTo(tarVector);
  if (!showcase && !(game && game->IsRainbowLevel()) && !InsideBorder(position())) LeftBorder();
}

bool ButtleItemCon::PendingHitGone() {
  const Collider* hit = pendingHitCollider();
  return !hit || !hit->enabled() || !hit->gameObject()->activeInHierarchy();
}

// Moves onto the pending contact when it lies within this step. True when the step ends there.
bool ButtleItemCon::StrikePendingHit() {
  // Not null here: StepFlight has just dropped a hit whose collider is gone, or stored a new one.
  Collider* hit = pendingHitCollider();
  GameObject* hitObject = hit->gameObject();
  // This is where the ball's centre stands when its surface touches. With the hit at z = 10,
  // normal (0, 0, -1) and radius 0.3, the centre stops at z = 9.7.
  const Vector3 contact = hitinfo.point + hitinfo.normal * fRadius;
  if (glm::distance(nowVector, contact) >= fMoveSpeed) return false;
  MoveTo(contact);
  // The bounce changes the direction, so the next step has to cast again.
  isCollider = false;
  const bool showcase = isShowcase();
  if (!showcase && hitObject->CompareTag("wall") && hitObject->name == "wall_down") {
    bMove = false;
    // The glide back runs along the launch line, where nothing is left to touch: the collider
    // leaves the physics world until the next shot.
    if (SphereCollider* col = spherecol.get()) {
      col->setEnabled(false);
      col->isTrigger = false;
    }
    endVector = contact;
    GoToLaunchLine();
    return true;
  }
  if (hitObject->CompareTag("item")) {
    if (ItemObjCon* cell = cellOfCollider(*hit)) {
      itemcon = cell;
      cell->OnColliderObj(m_nButtleType, m_nButtleType == 16 ? 2 : 1, showcase ? 0 : 1);
    }
  }
  // A direction of (0.6, 0, 0.8) against the normal (0, 0, -1) becomes (0.6, 0, -0.8). Clearing y
  // keeps a slanted normal from lifting the ball out of its plane.
  vMoveDir = glm::reflect(vMoveDir, hitinfo.normal);
  vMoveDir.y = 0;
  FlatBounceCorrection();
  return true;
}

// A ball flying exactly sideways at high speed would shuttle between the side walls for ever,
// and one flying (nearly) straight up and down between the top wall and a cell that never
// breaks would do the same: both are tilted.
void ButtleItemCon::FlatBounceCorrection() {
  if (fMoveSpeed < 6) return;
  if (std::abs(vMoveDir.x) < kNearVertical) {
    // The result need not have length 1, since the next StepFlight normalizes it: (0.1, 0, 0.8)
    // becomes about (0.12, 0, 0.99).
    vMoveDir.x = vMoveDir.x < 0 ? -0.1f : 0.1f;
    vMoveDir.z = vMoveDir.z < 0 ? -0.8f : 0.8f;
    Debug::Log("[gameplay] near-vertical bounce corrected to " + vectorText(vMoveDir, 2));
    return;
  }
  // Truncation leaves 1 or -1 only for a fully sideways direction; 0.99 becomes 0 and is not
  // corrected.
  const int sideways = static_cast<int>(std::trunc(vMoveDir.x));
  if (sideways != -1 && sideways != 1) return;
  vMoveDir.x = sideways < 0 ? -0.8f : 0.8f;
  vMoveDir.z = -0.1f;
  Debug::Log(std::string("当前处于正向量坐标修正 ") + (sideways < 0 ? "-" : "+") +
             vectorText(vMoveDir, 2));
}

void ButtleItemCon::LeftBorder() {
  const Vector3 p = position();
  Debug::Log(sName + "===检测是否飞出限定边界:" + vectorText(p, 4));
  bMove = false;
  Debug::Log(sName + "===nowVector:" + vectorText(nowVector, 2) +
             "--tarVector:" + vectorText(tarVector, 2) + "=vMoveDir:" + vectorText(vMoveDir, 2) +
             "==rotation:" + vectorText(transform().eulerAngles(), 2) +
             "==fRadius:" + std::to_string(fRadius) + "==fMoveSpeed:" + std::to_string(fMoveSpeed));
  OnCallBackEffect(0);
}

void ButtleItemCon::GoToLaunchLine() {
  GameContrl* game = GameContrl::inst;
  if (!game) return;
  const Vector3 launch = game->SerFristPos(endVector);
  // A ball already exactly on the launch point is reported at once, without a glide of half a
  // second on the spot.
  if (launch == position()) {
    game->OnCallBackButtleArray(*this);
    return;
  }
  StartGlide(endVector, launch, 0);
}

void ButtleItemCon::OnCallBackEffect(float fDelayTime) {
  bMove = false;
  if (SphereCollider* col = spherecol.get()) {
    // With its collider off, the ball can glide back across the board without touching cells.
    col->setEnabled(false);
    col->isTrigger = false;
  }
  bNewMove = false;
  GameContrl* game = GameContrl::inst;
  const Vector3 to = game ? game->SerFristPos(game->GetInitFirePos()) : transform().position();
  StartGlide(transform().position(), to, fDelayTime);
  if (fDelayTime != 0) fStartTime = Time::time();
  // Draws of 0, 150 and 300 give -1.5, 0 and 1.5. Only a glide with a delay uses this drift.
  addx = static_cast<float>(Random::Range(0, 301) - 150) * 0.01f;
}

void ButtleItemCon::StartGlide(Vector3 from, Vector3 to, float delay) {
  vStartPos = from;
  vEndPos = to;
  movetime = 0;
  dur = kGlideSeconds;
  fDleayTime = delay;
  bMoveEffect = true;
}

void ButtleItemCon::CheckCallBackMove() {
  GameContrl* game = GameContrl::inst;
  if (!bMoveEffect || !game || game->nStartGame != 1) return;
  if (fDleayTime == 0) {
    movetime += Time::deltaTime();
  } else {
    // Any nonzero delay takes this branch, and the wait is 0.2 seconds from fStartTime. After it
    // the start point drifts by addx on each call, which matters less as t nears 1.
    if (Time::time() - fStartTime <= 0.2f) return;
    movetime += Time::deltaTime();
    vStartPos.x += addx;
  }
  const float t = movetime / dur;
  // The cap stops a late frame from overshooting: 0.52 of 0.5 seconds would otherwise give 1.04.
  transform().setPosition(vStartPos + (vEndPos - vStartPos) * std::min(t, 1.0f));
  if (movetime >= dur) {
    // Cleared before the report, so one glide is reported once.
    bMoveEffect = false;
    game->OnCallBackButtleArray(*this);
  }
}

void ButtleItemCon::StepPathLeg() {
  GameContrl* game = GameContrl::inst;
  if (!game || game->nStartGame != 1) return;
  // With speed 6 and length 3, a quarter of a second gives t = 0.5. A leg of no length counts as
  // finished, which also avoids dividing by zero.
  const float t = length > 1e-6f ? (Time::time() - startTime) * speed / length : 1.0f;
  transform().setPosition(vStart + (vEnd - vStart) * std::min(t, 1.0f));
  if (glm::distance(transform().position(), vEnd) < 0.01f) {
    transform().setPosition(vEnd);
    ++nGetNum;
    // The next leg starts from the exact waypoint, so small position errors do not add up.
    StartPathLeg(vEnd);
  }
}

void ButtleItemCon::StartPathLeg(Vector3 from) {
  GameContrl* game = GameContrl::inst;
  // nGetNum is the index of the next waypoint. Past the last one the ball is given to DelOneObject
  // instead of gliding home; an empty path gets there on its first call.
  if (nGetNum >= static_cast<int>(szButtleMovePath.size())) {
    bNewMove = false;
    nGetNum = 0;
    if (game) game->DelOneObject(gameObject());
    return;
  }
  const Vector3 waypoint = szButtleMovePath[static_cast<size_t>(nGetNum)];
  // Read once as the leg starts, so a later change of fDownMove affects only the legs after it.
  const float down = game ? game->fDownMove : 0;
  vStart = from;
  vEnd = Vector3(waypoint.x - 0.5f, waypoint.y, waypoint.z + down);
  length = glm::distance(vStart, vEnd);
  startTime = Time::time();
  Vector3 flat = vEnd - vStart;
  flat.y = 0;
  // A leg without flat extent has no direction to normalize, so yaw and vMoveDir stay as they
  // were.
  if (glm::length(flat) > 1e-6f) {
    TurnToYaw(GameContrl::AngleOfDirection(glm::normalize(flat)));
    vMoveDir = transform().forward();
  }
  bNewMove = true;
}

void ButtleItemCon::OnTriggerEnter(Collider& other) {
  GameContrl* game = GameContrl::inst;
  // A ball on a path is not moved by StepFlight's casts, so its hits on cells arrive here as
  // triggers, and it does not bounce.
  if (bNewMove && other.gameObject()->CompareTag("item")) {
    ItemObjCon* cell = cellOfCollider(other);
    if (cell && game && game->nStartGame == 1) cell->OnColliderObj(m_nButtleType, 1, 1);
    return;
  }
  if (!other.gameObject()->CompareTag("itemeffect")) return;
  if (ItemObjCon* cell = cellOfCollider(other)) {
    Triggeritemcon = cell;
    OnTriggerItemEffect(*cell);
  }
}

void ButtleItemCon::OnTriggerItemEffect(ItemObjCon& cell) {
  GameContrl* game = GameContrl::inst;
  const Vector3 place = cell.transform().position();
  const CellTrigger trigger = CellKinds::Of(cell.m_nItemType).trigger;
  if (trigger == CellTrigger::AddBalls) {
    if (!cell.isTrggle) return;
    if (game) game->PlaySound("addbuttle", 0);
    cell.OnAddButtleEffect();
  } else if (trigger == CellTrigger::Beam) {
    cell.OnColliderObjEffect();
  } else if (trigger == CellTrigger::Turn) {
    cell.isUsed = true;
    transform().setPosition(Vector3(place.x, transform().position().y, place.z));
    // Draws of 0, 60 and 119 give yaw 300, 360 and 419, so the ball leaves within 60 degrees of
    // yaw 0.
    TurnToYaw(300.0f + static_cast<float>(Random::Range(0, 120)));
    // The pending hit was cast along the old line and no longer fits the new place and direction.
    isCollider = false;
    Vector3 direction = transform().forward();
    direction.y = 0;
    vMoveDir = glm::normalize(direction);
  } else if (trigger == CellTrigger::Path) {
    // A path may lead back over its own entry; a ball already on it keeps going.
    if (bNewMove) return;
    bMove = false;
    vFlagVect = place;
    transform().setPosition(Vector3(place.x, transform().position().y, place.z));
    if (SphereCollider* col = spherecol.get()) {
      // The collider stays on as a trigger, so that OnTriggerEnter can report the cells along the
      // path.
      col->isTrigger = true;
      col->setEnabled(true);
    }
    nGetNum = 0;
    StartPathLeg(transform().position());
  } else if (trigger == CellTrigger::Chest) {
    // A chest reacts only to a ball that is riding a path.
    if (bNewMove) cell.OnStartBoxEffect();
  }
}
