// The behaviours of the special kinds: the extra-ball pickup (6), the beam props (7, 8, 9), the
// switch blocks (13, 14), the reward chest (22) and the rainbow core (21). Their timed steps
// advance with the cell update, which only runs while a level is played.
#include <algorithm>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "gameplay/CellKind.h"
#include "gameplay/CheckBoomEffect.h"
#include "gameplay/EffectAutoDestroy.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemObjCon.h"
#include "hud/gameBodyUI.h"
#include "profile/NetLiving.h"

namespace {

constexpr float kBeamEvery = 0.15f;
constexpr float kChestFlight = 0.5f;
constexpr float kChestOpenWait = 0.8f;
const Vector3 kChestStage{0, 2, 15};
constexpr float kChestScale = 1.5f;
constexpr float kBlastDue = 0.3f;
constexpr float kBlastGrow = 2.0f;
constexpr float kBlastLinger = 0.3f;
constexpr float kBlastStartRadius = 0.01f;
constexpr float kBlastEndRadius = 100.0f;

// The chest's opening: 1 flying to the stage, 2 open and waiting for the grant.
constexpr int kBoxFlying = 1;
constexpr int kBoxOpen = 2;
// The core's blast: 1 waiting to start, 2 growing, 3 lingering.
constexpr int kBlastWaiting = 1;
constexpr int kBlastGrowing = 2;
constexpr int kBlastLingering = 3;

void setBeam(LineRenderer* line, Animator* animator, Vector3 from, Vector3 to) {
  if (line) {
    line->setPositionCount(2);
    line->SetPosition(0, from);
    line->SetPosition(1, to);
  }
  if (animator) animator->SetInteger("VectorLighting", 1);
}

// A vertical beam keeps one x and runs along z from -22 to 24; a horizontal one keeps one z and
// runs along x from -17 to 17.
Vector3 verticalFrom(float x) {
  return Vector3(x, 1, -22);
}
Vector3 verticalTo(float x) {
  return Vector3(x, 1, 24);
}
Vector3 horizontalFrom(float z) {
  return Vector3(-17, 1, z);
}
Vector3 horizontalTo(float z) {
  return Vector3(17, 1, z);
}

void showNumber(ItemObjCon& cell, bool visible) {
  if (TextMesh* text = cell.textmesh.get()) text->gameObject()->SetActive(visible);
}

// Decides whether the chest plays its opening: the level must be the player's present one and not
// yet passed. Without a game or a player the answer is no.
bool isCurrentUnpassedLevel() {
  GameContrl* game = GameContrl::inst;
  NetLiving* player = gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr;
  if (!game || !player) return false;
  return game->m_nGameLevel == player->userData.lv &&
         player->CheckLevelPass(game->m_nGameLevel) != 1;
}

}  // namespace

void ItemObjCon::OnAddButtleEffect() {
  isTrggle = false;
  // The trigger goes off before the slide starts, so balls crossing the moving pickup cannot set
  // it off again.
  if (SphereCollider* trigger = spcol.get()) trigger->setEnabled(false);
  vStartPos = transform().position();
  // Just z changes, so the pickup slides straight to the launch line in its own column.
  vEndPos = Vector3(vStartPos.x, vStartPos.y, globalData::fButtle_Z);
  dur = 0;
  bMoveEffect = true;
  WakeForUpdate();
}

void ItemObjCon::OnColliderObjEffect() {
  GameContrl* game = GameContrl::inst;
  if (!game) return;
  isUsed = true;
  const Vector3 place = transform().localPosition();
  const float now = Time::time();
  // Limits how often the beams are redrawn, to about once in 0.15 seconds. The strikes further
  // down are not limited: each call damages the targets.
  if (now - fEffectTime > kBeamEvery) {
    fEffectTime = now;
    if (m_nItemType == CellKind::ColumnProp) {
      setBeam(line.get(), lineani.get(), verticalFrom(place.x), verticalTo(place.x));
    } else if (m_nItemType == CellKind::RowProp) {
      setBeam(line.get(), lineani.get(), horizontalFrom(place.z), horizontalTo(place.z));
    } else if (m_nItemType == CellKind::CrossProp) {
      setBeam(line.get(), lineani.get(), horizontalFrom(place.z), horizontalTo(place.z));
      setBeam(line_1.get(), lineani_1.get(), verticalFrom(place.x), verticalTo(place.x));
      // The cross prop's sound sits inside the time limit, while the row and column props play
      // theirs on every call.
      game->PlaySound("laser", 0);
    }
  }
  if (m_nItemType == CellKind::ColumnProp || m_nItemType == CellKind::RowProp)
    game->PlaySound("laser", 0);
  const int rayType = m_nItemType == CellKind::ColumnProp ? GameContrl::kRayColumn
                      : m_nItemType == CellKind::RowProp  ? GameContrl::kRayRow
                                                          : GameContrl::kRayRowAndColumn;
  // The targets are held as Ref in a member, not as raw pointers, so the loop can notice one that
  // a previous strike destroyed.
  szItemObjList.clear();
  for (ItemObjCon* target : game->GetRayObjList(place.z, place.x, rayType, 1))
    szItemObjList.emplace_back(target);
  // Strikes can remove cells and set off their events; a target gone meanwhile is skipped.
  for (const Ref<ItemObjCon>& ref : szItemObjList) {
    ItemObjCon* target = ref.get();
    if (!target || !target->enabled()) continue;
    const int kind = target->m_nItemType;
    // Beam props and direction changers take no damage from a beam; they are just marked as used.
    if (CellKinds::Of(kind).trigger == CellTrigger::Beam || kind == CellKind::DirectionChanger) {
      target->isUsed = true;
    } else {
      // Type -1 stands for no ball, so there are no skin powers and no hit sound. The target loses
      // 1, and the last 1 lets its removal add score: in mode 0 a brick at 3 drops to 2, one at 1
      // breaks.
      target->OnColliderObj(-1, 1, 1);
    }
  }
}

// Swaps the two switch kinds in place and leaves nValue alone, so a block that closes at 4 opens
// again at 4. While closed it ignores strikes and hides its number.
void ItemObjCon::OnChangeItemType() {
  if (m_nItemType == CellKind::SwitchClosed) {
    m_nItemType = CellKind::SwitchOpen;
    showNumber(*this, nGuanKaType == 0);
    if (ani) ani->SetInteger("Open", 1);
  } else if (m_nItemType == CellKind::SwitchOpen) {
    m_nItemType = CellKind::SwitchClosed;
    showNumber(*this, false);
    if (ani) ani->SetInteger("Close", 1);
  }
}

// Runs 0.1 seconds after SetData. It first clears the "Return" that OnReturnToPool set, then puts
// the animator in the state of the present kind, using "Closed" and "Opened" where
// OnChangeItemType uses "Close" and "Open".
void ItemObjCon::dealyAni() {
  if (ani) ani->SetInteger("Return", 0);
  if (m_nItemType == CellKind::SwitchClosed) {
    showNumber(*this, false);
    if (ani) ani->SetInteger("Closed", 1);
  } else if (m_nItemType == CellKind::SwitchOpen) {
    showNumber(*this, nGuanKaType == 0);
    if (ani) ani->SetInteger("Opened", 1);
  }
}

void ItemObjCon::OnStartBoxEffect() {
  GameContrl* game = GameContrl::inst;
  // A chest already flying or open is left alone, so a second call cannot restart the flight or
  // grant twice.
  if (!game || nBoxEffect != 0) return;
  game->ClearButtleStopFire();
  if (!isCurrentUnpassedLevel()) {
    // With no opening to play, the reward is granted at once and the chest stays where it is.
    game->GetRewardBox();
    return;
  }
  bBoxStartPos = transform().position();
  bBoxEndPos = kChestStage;
  // One axis is enough because stepChest sets the same scale on all three.
  fBoxScale = transform().localScale().x;
  fBoxDur = 0;
  fBoxMove = kChestFlight;
  nBoxEffect = kBoxFlying;
  WakeForUpdate();
}

void ItemObjCon::PlayOpenBoxEffect() {
  if (ani) ani->SetInteger("Open", 1);
  if (OpenEffect) OpenEffect->SetActive(true);
  if (CloseEffect) CloseEffect->SetActive(false);
}

void ItemObjCon::PlayeBoomEffect() {
  GameContrl* game = GameContrl::inst;
  if (game) game->ClearButtleStopFire();
  if (gameBodyUI* hud = gameBodyUI::inst) hud->ChangeStarUi();
  EffectAutoDestroy::PlayPooled("BombExplosionBig", 0, 0.5f, EffectPos(2), color, 2);
  if (game) {
    game->PlaySound("bomb", 0);
    game->Vibrate(100);
  }
  // Hides the body but leaves the cell itself in use, since its update must still drive the blast.
  // ClearTweenEffect shows the body again.
  if (oObj) oObj->SetActive(false);
  if (SphereCollider* blast = spcol.get()) {
    // The collider's object can be reused with the cell, so the component is added just when it is
    // not there yet.
    if (!blast->gameObject()->GetComponent<CheckBoomEffect>())
      blast->gameObject()->AddComponent<CheckBoomEffect>();
    blast->isTrigger = true;
    // The radius is made small before the collider is turned on; otherwise it could start at the
    // size an earlier blast reached and touch the whole board at once.
    blast->radius = kBlastStartRadius;
    blast->setEnabled(true);
  }
  fDurEffect = 0;
  nBoomEffect = kBlastWaiting;
  WakeForUpdate();
}

namespace {

// The pickup slides to the launch line, then its balls join and it leaves.
void stepPickupSlide(ItemObjCon& cell) {
  cell.dur += Time::deltaTime();
  // Capped at 1 so that a long frame cannot carry the pickup past its end. With fDownTime 0.5, a
  // dur of 0.25 puts it halfway.
  const float t = std::min(1.0f, cell.dur / cell.fDownTime);
  cell.transform().setPosition(cell.vStartPos + (cell.vEndPos - cell.vStartPos) * t);
  if (t < 1) return;
  // The flag is cleared before the cell goes back to the pool, so its next use does not begin with
  // a slide. The balls are made first, while nValue still belongs to this pickup.
  cell.bMoveEffect = false;
  if (GameContrl* game = GameContrl::inst) game->OnCreateButtleItem(cell.vEndPos, cell.nValue, 0);
  cell.OnCallBackItemObj(0);
}

void stepChest(ItemObjCon& cell) {
  cell.fBoxDur += Time::deltaTime();
  if (cell.nBoxEffect == kBoxFlying) {
    const float t = std::min(1.0f, cell.fBoxDur / cell.fBoxMove);
    cell.transform().setPosition(cell.bBoxStartPos + (cell.bBoxEndPos - cell.bBoxStartPos) * t);
    // The chest grows or shrinks to 1.5 as it flies: from a scale of 1, halfway gives 1.25.
    cell.transform().setLocalScale(Vector3(cell.fBoxScale + (kChestScale - cell.fBoxScale) * t));
    if (t < 1) return;
    cell.PlayOpenBoxEffect();
    // The clock restarts on landing, so the 0.8 seconds of waiting count from the opening and not
    // from the start of the flight.
    cell.fBoxDur = 0;
    cell.nBoxEffect = kBoxOpen;
  } else if (cell.fBoxDur >= kChestOpenWait) {
    // Cleared before the grant, so the next visit does not grant the reward again.
    cell.nBoxEffect = 0;
    if (GameContrl* game = GameContrl::inst) game->GetRewardBox();
  }
}

// Takes the blast through its three steps, each timed from 0: 0.3 seconds of waiting, 2 of growth
// and 0.3 of lingering, about 2.6 in all. One visit changes the step at most once, so long frames
// stretch the total.
void stepBlast(ItemObjCon& cell) {
  cell.fDurEffect += Time::deltaTime();
  SphereCollider* blast = cell.spcol.get();
  if (cell.nBoomEffect == kBlastWaiting) {
    if (cell.fDurEffect < kBlastDue) return;
    cell.fDurEffect = 0;
    cell.nBoomEffect = kBlastGrowing;
  } else if (cell.nBoomEffect == kBlastGrowing) {
    const float t = std::min(1.0f, cell.fDurEffect / kBlastGrow);
    // Grows evenly from 0.01 to 100, so after 1 of the 2 seconds the radius is about 50. The
    // update goes on even without a collider, so the level still ends.
    if (blast) blast->radius = kBlastStartRadius + (kBlastEndRadius - kBlastStartRadius) * t;
    if (t < 1) return;
    if (blast) blast->setEnabled(false);
    cell.fDurEffect = 0;
    cell.nBoomEffect = kBlastLingering;
  } else if (cell.fDurEffect >= kBlastLinger) {
    // The step is cleared and the cell returned before the result starts, so no blast is pending
    // on a cell that has gone back to the pool.
    cell.nBoomEffect = 0;
    cell.OnCallBackItemObj(0);
    if (GameContrl* game = GameContrl::inst) {
      // The level is over: nothing may go on waiting for the balls the blast took away.
      game->nStartGame = 0;
      game->OnStartResultGame();
    }
  }
}

}  // namespace

// Advances whichever effects are under way, one step per visit. OnUpdateItem gets here just while
// nStartGame is 1, and the steps add up frame times, so a halt in play pauses them where they
// stand.
void ItemObjCon::UpdateSpecialEffects() {
  if (bMoveEffect) stepPickupSlide(*this);
  if (nBoomEffect != 0) stepBlast(*this);
  if (nBoxEffect != 0) stepChest(*this);
}
