// A cell being struck, losing its number, breaking, and the powers of the skin that struck it.
#include <algorithm>
#include <charconv>
#include <iterator>
#include <limits>

#include "boot/ButtleXML.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "gameplay/CellKind.h"
#include "gameplay/EffectAutoDestroy.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemObjCon.h"
#include "gameplay/ItemPoolCon.h"
#include "gameplay/SkinPower.h"

namespace {

constexpr int kTintWithColor = 0;
constexpr int kTemplateColors = 2;

// Plays when at least `every` seconds passed since `last`, and notes the time.
bool throttle(float& last, float every) {
  const float now = Time::time();
  // A refused call leaves `last` alone, so steady calls cannot put off the next play: with 0.3
  // seconds and a play at 10.0, a call at 10.2 is refused and one at 10.4 plays. The first call
  // passes because the stamps start at kNever.
  if (now - last < every) return false;
  last = now;
  return true;
}

std::string shineName(int kind) {
  return std::string(CellKinds::Of(kind).shine);
}

// "-" and the amount, written over `text` in place.
void writeLoss(std::string& text, int amount) {
  // For a 32-bit int this is 12 characters: the leading "-" and up to 11 for the amount, which
  // covers even the lowest int with its own sign.
  char chars[std::numeric_limits<int>::digits10 + 3] = {'-'};
  text.assign(chars, std::to_chars(chars + 1, std::end(chars), amount).ptr);
}

// The shown skin `id` when it has one and its power fires now (a draw of the random numbers).
const ButtleXML* firingSkin(int id) {
  // Fires is asked just for a skin that exists, and each question can use up a random draw, so
  // callers put their other conditions before or after this call with care.
  const ButtleXML* skin = GameContrl::ShownSkin(id);
  return skin && SkinPower::Fires(*skin) ? skin : nullptr;
}

}  // namespace

int ItemObjCon::OnColliderObj(int nColliderButtleType, int nSub, int nIsAddSorce) {
  if (!enabled() || m_nItemType == CellKind::SwitchClosed || m_nItemType == CellKind::IronWall)
    return 0;
  // The core loses value in every mode, other kinds just in mode 0. In another mode a brick whose
  // value is above 0 is still struck, with flash and sound, but keeps its number.
  if (m_nItemType == CellKind::RainbowCore || nGuanKaType == 0) {
    // This comes before the subtraction because it can raise nSub. With value 5, nSub 1 and a skin
    // bonus of 3, the cell drops to 1 rather than 4.
    PlayHitShine(nColliderButtleType, nSub);
    const int unclamped = nValue - nSub;
    nValue = std::max(0, unclamped);
    // The unclamped result tells whether the cell survives. A value of 5 struck for 2 leaves 3 and
    // shows "-2" for a second; a value of 2 leaves 0, so no loss is shown and the cell breaks
    // below.
    if (nColliderButtleType == 16 && unclamped > 0 && textmesh) {
      writeLoss(textmesh->text, nSub);
      textmesh->transform().setLocalScale(Vector3(2));
      XiaoChuTime = Time::time() + 1;
      WakeForUpdate();
    } else if (textmesh) {
      WriteNumber(textmesh->text, nValue);
    }
  }
  if (m_nItemType == CellKind::RainbowCore) {
    if (textBoommesh) WriteNumber(textBoommesh->text, nValue);
    if (ani) ani->SetInteger("Hit", 1);
    if (nValue == 0) {
      // The core is not returned to the pool here: its blast still needs the cell, and stepBlast
      // returns it when the blast ends.
      PlayeBoomEffect();
      return 2;
    }
  } else if (nValue == 0) {
    // The record is offered before the removal below, while the cell still holds its own data and
    // place.
    if (nColliderButtleType >= 0 && nIsAddSorce == 1 && GameContrl::inst)
      GameContrl::inst->OfferDaoJuRecord(this, nColliderButtleType);
    OnCheckItemRemoveEffect(nIsAddSorce);
    return 2;
  }
  if (nColliderButtleType >= 0 && nIsAddSorce == 1 && nGuanKaType == 0)
    ApplySkinPowers(nColliderButtleType);
  if (IsCrushEffectKind(m_nItemType)) StartHitFlash();
  // A negative type means no ball struck the cell, as with the -1 a beam prop passes; such strikes
  // have no skin to take a sound or power from.
  if (nColliderButtleType < 0) return 1;
  PlayHitSound(nColliderButtleType);
  return 1;
}

void ItemObjCon::PlayHitShine(int nColliderButtleType, int& nSub) {
  if (IsCrushEffectKind(m_nItemType) && throttle(fColideEffect, 0.2f))
    EffectAutoDestroy::PlayPooled(shineName(m_nItemType), 0, 0.2f, EffectPos(1), color,
                                  kTintWithColor);
  if (nColliderButtleType != 15) return;
  ++bCrashNum;
  // The count covers strikes by type 15 since SetData. The first adds nothing; from the second on,
  // each adds the skin's nKillnum.
  if (bCrashNum < 2) return;
  if (const ButtleXML* skin = GameContrl::ShownSkin(15)) nSub += skin->nKillnum;
  // The throttle holds back just the picture; the extra damage above applies on every such strike.
  if (throttle(fSubEffect, 0.3f))
    EffectAutoDestroy::PlayPooled("MinusThree", 0, 0.3f, EffectPos(2), color, kTemplateColors);
}

void ItemObjCon::ApplySkinPowers(int skinId) {
  GameContrl* game = GameContrl::inst;
  if (!game) return;
  // The skin is looked up only for the ids that have a power here.
  switch (skinId) {
    case 13:
      // The throttle is asked last, so a draw that fails does not start the one-second wait. A
      // draw that succeeds during the wait has no effect.
      if (const ButtleXML* skin = firingSkin(skinId); skin && throttle(fBombEffect, 1)) {
        EffectAutoDestroy::PlayPooled("BombExplosionColor", 0, 0.5f, EffectPos(2), color,
                                      kTemplateColors);
        game->GetBombButtleData(nRow, nColumn, skin->nKillnum);
      }
      break;
    case 14:
      // The flag is tested before the draw, so no random number is spent while isMfEffect is set.
      if (!game->isMfEffect && firingSkin(skinId)) game->GetNextItemData(nRow, nColumn, this);
      break;
    case 18:
      if (const ButtleXML* skin = game->isMfEffect ? nullptr : firingSkin(skinId))
        game->GetEarthquakeData(skin->nKillnum);
      break;
    case 19:
      if (nValue > 0 && firingSkin(skinId)) {
        EffectAutoDestroy::PlayPooled("ExplosionColor", 0, 0.5f, EffectPos(2), color,
                                      kTemplateColors);
        // Subtracting the whole remaining value brings it to exactly 0, so the cell breaks through
        // the usual removal path with its score.
        ChangeValue(nValue, 0);
      }
      break;
    case 22:
      // Marks the cell once; later strikes skip the draw. SetZhongDuEffect damages marked cells,
      // and SetData clears the mark.
      if (!isZhongBu && firingSkin(skinId)) {
        isZhongBu = true;
        EffectAutoDestroy::PlayPooled("BubbleGreen", 0, 1.2f, EffectPos(2), color, kTemplateColors);
      }
      break;
    default:
      break;
  }
}

void ItemObjCon::StartHitFlash() {
  // A flash under way glows already: only its end moves.
  if (!bChangeColor) SetEmission(1.5f);
  bChangeColor = true;
  // Each strike moves the end, so hits at 10.0 and 10.2 keep the glow until about 10.5, when
  // OnUpdateItem sets the emission back to 1.1.
  fChangeTime = Time::time() + 0.3f;
  WakeForUpdate();
}

void ItemObjCon::PlayHitSound(int nColliderButtleType) {
  const ButtleXML* skin = GameContrl::Skin(nColliderButtleType);
  if (skin && GameContrl::inst) GameContrl::inst->PlaySound(skin->sAudio, 2);
}

// Lowers the value in any mode, unlike a ball strike. A value already at 0 returns early, so a
// cell is not broken a second time. At 0, nType 1 removes it without the break effects, other
// types with them; both add score.
void ItemObjCon::ChangeValue(int nSub, int nType) {
  if (!enabled() || m_nItemType == CellKind::SwitchClosed || m_nItemType == CellKind::IronWall ||
      nValue <= 0)
    return;
  nValue = std::max(0, nValue - nSub);
  ShowNumber();
  if (nValue > 0) return;
  if (nType == 1) {
    OnCallBackItemObj(1);
  } else {
    OnCheckItemRemoveEffect(1);
  }
}

void ItemObjCon::OnCheckItemRemoveEffect(int nIsAddSorce) {
  GameContrl* game = GameContrl::inst;
  // The throttles limit pictures, sounds and vibration, not the removal, which follows in every
  // case. Their stamps outlast reuse from the pool, so a cell broken again within 0.7 seconds goes
  // without its explosion.
  if (IsCrushEffectKind(m_nItemType) && throttle(fExplosionTime, 0.7f)) {
    if (game) game->PlaySound("break", 0);
    EffectAutoDestroy::PlayPooled("Explosion", 0, 0.7f, EffectPos(2), color, kTintWithColor);
    if (game) game->Vibrate(50);
  } else if (m_nItemType == CellKind::NineCellBomb && throttle(fBombExplosionTime, 0.5f)) {
    if (game) {
      game->PlaySound("bomb", 0);
      game->PlaySound("break", 0);
    }
    EffectAutoDestroy::PlayPooled("BombExplosion", 0, 0.5f, EffectPos(2), color, kTemplateColors);
  } else if ((m_nItemType == CellKind::RowClearer || m_nItemType == CellKind::ColumnClearer) &&
             throttle(fVectorBombLightingTime, 0.4f)) {
    const int vertical = m_nItemType == CellKind::ColumnClearer ? 1 : 0;
    EffectAutoDestroy::PlayPooled("VectorBombLighting", 1, 0.4f, EffectPos(1), color, vertical);
    if (game) game->PlaySound("bomb", 0);
  }
  OnCallBackItemObj(nIsAddSorce);
  // The check follows the removal, so the cell has already been handed to its pool when the game
  // looks at what remains.
  if (nIsAddSorce == 0 && game) game->CheckSenceItemNum();
}

void ItemObjCon::OnCallBackItemObj(int nIsAddSorce) {
  // A disabled cell is passed over, so a repeated call on it adds no score and does not hand it to
  // the pool again.
  if (!enabled()) return;
  if (nIsAddSorce == 1 && GameContrl::inst)
    GameContrl::inst->OnAddGameSorce(transform().position(), color, 0);
  if (ItemPoolCon* pool = itempool.get()) {
    pool->OnCallBackOneItem(gameObject(), 0);
  }
}

void ItemObjCon::OnAllLineDelItem() {
  if (IsCrushEffectKind(m_nItemType) && throttle(fExplosionTime, 0.7f))
    EffectAutoDestroy::PlayPooled("Explosion", 0, 0.7f, EffectPos(2), color, kTintWithColor);
  // Passing 0 gives no score, and CheckSenceItemNum is not called on this path, unlike in
  // OnCheckItemRemoveEffect.
  OnCallBackItemObj(0);
}

void ItemObjCon::ChangeEffect(ItemObjCon* con, const std::string& sysname) {
  if (!con) return;
  // Takes over the other cell's value and colour but keeps its own kind, row and column, so the
  // material is recoloured by this cell's kind.
  nValue = con->nValue;
  ShowNumber();
  sColor = con->sColor;
  color = con->color;
  if (IsColorEffectKind(m_nItemType) && meshren)
    meshren->material.SetColor("_EmissionColor", color);
  const Vector3 at = con->transform().position();
  EffectAutoDestroy::PlayPooled(sysname, 0, 5, Vector3(at.x, 2.1f, at.z), color, kTemplateColors);
}

void ItemObjCon::SetZhongDuEffect(int nKillnum) {
  if (!isZhongBu) return;
  EffectAutoDestroy::PlayPooled("BubbleGreen", 0, 1.2f, EffectPos(2), color, kTemplateColors);
  ChangeValue(nKillnum, 0);
}
