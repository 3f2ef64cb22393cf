// Board-wide effects: the powers of ball skins, the events of special cells, the turn-end
// steps of skins and the five skills. Each has its call site in the ordinary flow of the turn
// and does nothing until it is built; the clear operations below already work.
#include "gameplay/GameContrl.h"
#include "gameplay/ItemObjCon.h"

// Bomb skin: damage around a struck cell.
void GameContrl::GetBombButtleData(int, int, int) {}

// Magic swap skin: a struck cell and a neighbour exchange numbers.
void GameContrl::GetNextItemData(int, int, ItemObjCon*) {}

// Earthquake skin: every damageable cell loses some of its number.
void GameContrl::GetEarthquakeData(int) {}

// Nine-cell bomb: removes its eight neighbours.
void GameContrl::GetSudokuItemDate(float, float) {}

// Row and column clearers: remove the given cells with scoring and without effect.
void GameContrl::OnCallBackUsedItem(const std::vector<ItemObjCon*>&, int) {}

// The prop-ball record: offered every cell a scoring ball destroys.
void GameContrl::OfferDaoJuRecord(ItemObjCon*, int) {}

// Score skin, at the end of a volley.
void GameContrl::CheckAddSorceEffect() {}

// Time-stop skin, before the board advances: true stops the advance for this turn.
bool GameContrl::CheckTsEffect() { return false; }

// Poison skin, after the advance.
void GameContrl::CheckItemZhongDu() {}

// Prop-ball drop, after the advance.
void GameContrl::CheckDaoJuButtleEffect() {}

// Whenever the launcher is rebuilt: poison marks go.
void GameContrl::ClearZhongDuEffect() {
  for (ItemObjCon* cell : BoardCells())
    if (!IsPaiChuBoom(cell->m_nItemType)) cell->isZhongBu = false;
}

// The showcase board's check after a cell left it without scoring.
void GameContrl::CheckSenceItemNum() {}

// Load kind 4: the showcase board's map arrived.
void GameContrl::OnCreateButtleMap(int) {}

// The five skills.
void GameContrl::OnPlayShakeEffect() {}
void GameContrl::OnAddButtleNum() {}
void GameContrl::OnDelEndColumn() {}
void GameContrl::RamdowDaoJu() {}
void GameContrl::CreateTieKuaiItem() {}

// The reward chest's grant.
void GameContrl::GetRewardBox() {}
