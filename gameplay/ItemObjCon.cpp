/*
 * Turns a cell's data list into a working board object, keeps its shown number and glow in step
 * with its state, and readies it for reuse. SetData stores the fields, has FindParts look up the
 * child components the kind needs, then writes number, colour and emission to them. While a level
 * runs, OnUpdateItem advances the special effects and ends the hit flash and the shown loss once
 * their times have passed. The update driver visits cells with timed work, so code that starts
 * such work, or takes the cell out of play, calls WakeForUpdate.
 */
#include "gameplay/ItemObjCon.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "gameplay/CellKind.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemPoolCon.h"
#include "gameplay/UpdateManager.h"
#include "util/Fun.h"

namespace {

// A missing field, text that does not start with a number, or a number too large for int reads as
// 0, because from_chars leaves the value untouched on failure. Trailing text is ignored, so "12x"
// gives 12.
int fieldInt(const CellData& data, size_t index) {
  if (index >= data.size()) return 0;
  int value = 0;
  const std::string& text = data[index];
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

template <class T>
T* componentAt(GameObject* root, std::string_view path) {
  Transform* found = root ? root->transform().Find(path) : nullptr;
  return found ? found->gameObject()->GetComponent<T>() : nullptr;
}

// Both ends at the origin give the beam no length, so nothing shows until setBeam sets real ends.
void resetBeam(LineRenderer* line) {
  if (!line) return;
  line->setPositionCount(2);
  line->SetPosition(0, Vector3(0));
  line->SetPosition(1, Vector3(0));
}

}  // namespace

bool ItemObjCon::IsColorEffectKind(int kind) {
  return CellKinds::Of(kind).colorEffect;
}

bool ItemObjCon::IsCrushEffectKind(int kind) {
  return CellKinds::Of(kind).crushEffect;
}

bool ItemObjCon::isDamageable() const {
  return !GameContrl::IsPaiChuBoom(m_nItemType);
}

// The order matters: the kind must be read before FindParts, which chooses children by it, and
// both the text parts and nValue must be in place before ShowNumber.
void ItemObjCon::SetData(ItemPoolCon* pool, const CellData& szData, int nType) {
  itempool = pool;
  itemDate = szData;
  nRow = fieldInt(szData, 0);
  nColumn = fieldInt(szData, 1);
  m_nItemType = fieldInt(szData, 2);
  sColor = szData.size() > 3 ? szData[3] : std::string();
  // Type 5 leaves the cell's present nGuanKaType alone; any other type replaces it.
  if (nType != 5) nGuanKaType = nType;
  FindParts();
  nValue = fieldInt(szData, 4);
  ShowNumber();
  // The number is shown just in mode 0, the mode in which strikes lower the value of ordinary
  // cells.
  if (textmesh) textmesh->gameObject()->SetActive(nGuanKaType == 0);
  color = Fun::StrToColor(sColor, 1);
  SetEmission(1.1f);
  if (IsColorEffectKind(m_nItemType) && meshren)
    meshren->material.SetColor("_EmissionColor", color);
  isTrggle = true;
  isUsed = false;
  isZhongBu = false;
  bCrashNum = 0;
  bChangeColor = false;
  XiaoChuTime = 0;
  if (m_nItemType == CellKind::ExtraBalls && spcol) {
    // OnAddButtleEffect turns this collider off when the pickup starts to slide, so a reused
    // pickup needs it on again.
    spcol->isTrigger = true;
    spcol->setEnabled(true);
  } else if (m_nItemType == CellKind::SwitchOpen || m_nItemType == CellKind::SwitchClosed) {
    ani = componentAt<Animator>(gameObject(), "obj");
    // Drops a call still pending from an earlier set-up, so two set-ups within 0.1 seconds run
    // dealyAni once.
    CancelInvoke("dealyAni");
    Invoke("dealyAni", 0.1f, [this] { dealyAni(); });
  } else if (m_nItemType == CellKind::IronWall) {
    isUsed = true;
  }
  isMove = CellKinds::Of(m_nItemType).movesWithBoard;
}

void ItemObjCon::FindParts() {
  GameObject* self = gameObject();
  textmesh = componentAt<TextMesh>(self, "num");
  // A cell may have been returned while its loss was shown at double size, so the scale goes back
  // to 1 here.
  if (textmesh) textmesh->transform().setLocalScale(Vector3(1));
  if (m_nItemType == CellKind::ColumnProp || m_nItemType == CellKind::RowProp) {
    line = componentAt<LineRenderer>(self, "VectorLighting");
    lineani = componentAt<Animator>(self, "VectorLighting");
    resetBeam(line.get());
  } else if (m_nItemType == CellKind::CrossProp) {
    line = componentAt<LineRenderer>(self, "VectorLighting_1");
    lineani = componentAt<Animator>(self, "VectorLighting_1");
    line_1 = componentAt<LineRenderer>(self, "VectorLighting_2");
    lineani_1 = componentAt<Animator>(self, "VectorLighting_2");
    resetBeam(line.get());
    resetBeam(line_1.get());
  }
  Transform* body = self->transform().Find("obj");
  oObj = body ? body->gameObject() : nullptr;
  meshren = oObj ? oObj->GetComponent<MeshRenderer>() : nullptr;
  if (m_nItemType == CellKind::ExtraBalls) {
    spcol = oObj ? oObj->GetComponent<SphereCollider>() : nullptr;
    if (spcol) spcol->setEnabled(true);
  } else if (m_nItemType == CellKind::RainbowCore) {
    textBoommesh = componentAt<TextMesh>(self, "obj/num");
    ani = oObj ? oObj->GetComponent<Animator>() : nullptr;
    spcol = componentAt<SphereCollider>(self, "boomeffect");
    if (spcol) {
      // The blast sphere stays off and tiny until PlayeBoomEffect starts it; enabled now, it could
      // touch cells before the core is broken.
      spcol->setEnabled(false);
      spcol->radius = 0.001f;
      spcol->isTrigger = true;
    }
  } else if (m_nItemType == CellKind::RewardChest) {
    ani = oObj ? oObj->GetComponent<Animator>() : nullptr;
    // Animator values outlive the pool: a chest opened in an earlier level stands closed again.
    if (ani) ani->SetInteger("Open", 0);
    Transform* open = self->transform().Find("TreasureChestOpenFx");
    Transform* idle = self->transform().Find("TreasureChestIdleFx");
    OpenEffect = open ? open->gameObject() : nullptr;
    CloseEffect = idle ? idle->gameObject() : nullptr;
    if (OpenEffect) OpenEffect->SetActive(false);
    if (CloseEffect) CloseEffect->SetActive(true);
  }
}

void ItemObjCon::WriteNumber(std::string& text, int value) {
  // Each strike rewrites it: in place, without a string made for it.
  if (value <= 0) {
    text.clear();
    return;
  }
  // With a 32-bit int, digits10 is 9, so the buffer holds 10 characters, enough for 2147483647. No
  // room for a sign is needed, as values of 0 and below have already returned.
  char digits[std::numeric_limits<int>::digits10 + 1];
  const size_t length =
      static_cast<size_t>(std::to_chars(digits, std::end(digits), value).ptr - digits);
  text.resize(length);
  std::memcpy(text.data(), digits, length);
}

void ItemObjCon::ShowNumber() {
  if (textmesh) WriteNumber(textmesh->text, nValue);
  if (m_nItemType == CellKind::RainbowCore && textBoommesh) WriteNumber(textBoommesh->text, nValue);
}

void ItemObjCon::SetEmission(float power) {
  if (meshren) meshren->material.SetFloat("_EmissionPower", power);
}

Vector3 ItemObjCon::EffectPos(float height) const {
  const Vector3 world = transform().position();
  return Vector3(world.x, height, world.z);
}

ItemSnapshot ItemObjCon::GetItemData() const {
  // The fields stand in the order SetData reads them: row, column, kind, colour, value. The value
  // is the present one, not that of itemDate, so a brick set up with 9 and struck twice for 1 is
  // saved as 7.
  CellData data{std::to_string(nRow), std::to_string(nColumn), std::to_string(m_nItemType), sColor,
                std::to_string(nValue)};
  return ItemSnapshot{std::move(data), transform().position(), gameObject()->name};
}

void ItemObjCon::SetCollider(bool mbool) {
  if (BoxCollider* box = oObj ? oObj->GetComponent<BoxCollider>() : nullptr) box->setEnabled(mbool);
}

// Stops a slide, chest opening or blast at whatever step it has reached, and shows the body again,
// which PlayeBoomEffect hides.
void ItemObjCon::ClearTweenEffect() {
  bMoveEffect = false;
  nBoxEffect = 0;
  nBoomEffect = 0;
  if (oObj) oObj->SetActive(true);
  if (textmesh) textmesh->gameObject()->SetActive(true);
  SetCollider(true);
}

void ItemObjCon::WakeForUpdate() {
  // A copied cell can carry inUpdateList over from its source, but its slot has no owner because
  // UpdateSlot does not copy one; hence both tests.
  if (inUpdateList && updateSlot.owner) updateSlot.owner->WakeItemObjCon(this);
}

void ItemObjCon::OnReturnToPool() {
  // Disabled while its object may be inactive: the driver must see it leave.
  WakeForUpdate();
  // A call left pending would change the animator and number of a cell that is already idle.
  CancelInvoke("dealyAni");
  if ((m_nItemType == CellKind::SwitchOpen || m_nItemType == CellKind::SwitchClosed) && ani)
    ani->SetInteger("Return", 1);
  szItemObjList.clear();
}

void ItemObjCon::OnUpdateItem() {
  GameContrl* game = GameContrl::inst;
  // Nothing advances outside play. The flash and number deadlines are engine times, though, so one
  // that has passed meanwhile ends on the first visit once play goes on.
  if (!game || game->nStartGame != 1) return;
  UpdateSpecialEffects();
  const float now = Time::time();
  if (bChangeColor && now >= fChangeTime) {
    bChangeColor = false;
    SetEmission(1.1f);
  }
  // Zero means that no loss is shown. Otherwise the "-N" text gives way to the remaining value at
  // normal size.
  if (XiaoChuTime != 0 && now >= XiaoChuTime) {
    XiaoChuTime = 0;
    if (textmesh) {
      WriteNumber(textmesh->text, nValue);
      textmesh->transform().setLocalScale(Vector3(1));
    }
  }
}
