/*
 * When the blast's trigger meets a cell, scores it, sweeps it and plays the break sound, provided
 * the cell is enabled and of a swept kind.
 */
#include "gameplay/CheckBoomEffect.h"

#include "engine/physics/Collider.h"
#include "gameplay/CellKind.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemObjCon.h"

bool CheckBoomEffect::IsSwept(int kind) {
  return kind == CellKind::Brick || CellKinds::IsShapedBrick(kind) || kind == CellKind::PathEntry;
}

void CheckBoomEffect::OnTriggerEnter(Collider& other) {
  GameObject* touched = other.gameObject();
  if (!touched->CompareTag("item") && !touched->CompareTag("itemeffect")) return;
  // The touched collider sits on a child object; the cell's behaviour is on its parent.
  GameObject* parent = touched->parentObject();
  ItemObjCon* cell = parent ? parent->GetComponent<ItemObjCon>() : nullptr;
  if (!cell || !cell->enabled() || !IsSwept(cell->m_nItemType)) return;
  GameContrl* game = GameContrl::inst;
  // Position and colour are read before the sweep can change the cell.
  if (game) game->OnAddGameSorce(cell->transform().position(), cell->GetColor(), 0);
  cell->OnAllLineDelItem();
  if (game) game->PlaySound("break", 2);
}
