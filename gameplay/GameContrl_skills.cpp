// The five skills of the skills bar as board operations: quake, extra balls, clearing the
// lowest line, random props and the iron wall.
#include <algorithm>
#include <string>

#include "boot/globalData.h"
#include "engine/platform/Random.h"
#include "gameplay/CellKind.h"
#include "gameplay/EffectAutoDestroy.h"
#include "gameplay/GameContrl.h"

namespace {

constexpr int kMaxPropDraws = 20;
constexpr int kMaxProps = 4;
constexpr float kIronWallZ = -20;

// max(1, ceil(35 % of n)) in whole numbers: float 0.35 * 100 would round up to 36.
int quakeDamage(int number) {
  return std::max(1, (35 * number + 99) / 100);
}

// ceil(60 % of the map's balls), in whole numbers for the same reason.
int extraBallsFor(int nButtleNum) {
  return (6 * nButtleNum + 9) / 10;
}

// A random prop may go on an empty place inside the board whose row or column holds a brick.
bool isFreePropPlace(const GameContrl& game, float z, float x) {
  if (z > globalData::fUpBround || z < globalData::fDieLine) return false;
  if (!game.GetRayObjList(z, x, GameContrl::kRayPlace, GameContrl::kRayAllCells).empty())
    return false;
  return !game.GetRayObjList(z, 0, GameContrl::kRayRow, GameContrl::kRayBricks).empty() ||
         !game.GetRayObjList(0, x, GameContrl::kRayColumn, GameContrl::kRayBricks).empty();
}

}  // namespace

void GameContrl::OnPlayShakeEffect() {
  if (!ShakeCamera()) return;
  for (ItemObjCon* brick : GetItemTypeList())
    if (brick->enabled()) brick->OnColliderObj(-1, quakeDamage(brick->nValue), 1);
  OnCheckGameOver();
}

void GameContrl::OnAddButtleNum() {
  m_nFlagButtleNum = extraBallsFor(mapXmlData ? mapXmlData->nButtleNum : 0);
  const Vector3 launcher = oBullet ? oBullet->transform().position() : GetInitFirePos();
  SetLabel(m_nMaxButtleNum + m_nFlagButtleNum, launcher.x);
  EffectAutoDestroy::PlayPooled("BulletAdded", 0, 3, Vector3(launcher.x, 1, launcher.z),
                                Color::white(), 0);
}

void GameContrl::OnDelEndColumn() {
  for (ItemObjCon* brick :
       GetRayObjList(GetMixColumn(), 0, GameContrl::kRayRow, GameContrl::kRayBricks))
    if (brick->enabled()) brick->OnCheckItemRemoveEffect(1);
  OnCheckGameOver();
}

void GameContrl::RamdowDaoJu() {
  const Vector3 origin = globalData::vMapStartPos;
  const float pitch = globalData::fItemSize;
  int placed = 0;
  for (int draw = 0; draw < kMaxPropDraws && placed < kMaxProps; ++draw) {
    const int b = Random::Range(0, 11);
    const int a = Random::Range(1, 12);
    const float z = origin.z - pitch * static_cast<float>(b + 1);
    const float x = origin.x + pitch * static_cast<float>(a - 1);
    if (!isFreePropPlace(*this, z, x)) continue;
    const bool rowHasBricks =
        !GetRayObjList(z, 0, GameContrl::kRayRow, GameContrl::kRayBricks).empty();
    const bool columnHasBricks =
        !GetRayObjList(0, x, GameContrl::kRayColumn, GameContrl::kRayBricks).empty();
    const int kind = !rowHasBricks      ? CellKind::ColumnProp
                     : !columnHasBricks ? CellKind::RowProp
                                        : CellKind::ColumnProp + Random::Range(0, 3);
    OnCreateItemObj({std::to_string(b + 1), std::to_string(a), std::to_string(kind), "ffffff", "1"},
                    oItemList.get(), 2);
    ++placed;
  }
}

void GameContrl::CreateTieKuaiItem() {
  for (ItemObjCon* brick : GetItemTypeList())
    if (brick->transform().localPosition().z == kIronWallZ) return;
  // The wall goes on the side away from the launcher.
  const int first = GetInitFirePos().x <= 0 ? 7 : 1;
  for (int column = first; column < first + 5; ++column)
    OnCreateItemObj({"14", std::to_string(column), "17", "ffffff", "1"}, oItemList.get(), 1);
}
