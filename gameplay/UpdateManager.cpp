/*
 * Steps the listed balls and cells from three lists, whose entries stay at fixed positions while a
 * pass runs. A pass notes the indices of entries that are empty or out of play, and removeNoted
 * closes the gaps afterwards. Flags on the items mirror their membership, which keeps each from
 * being listed twice. Cells also have a parallel row of wake flags, so idle ones are skipped until
 * WakeItemObjCon marks them.
 */
#include "gameplay/UpdateManager.h"

#include <algorithm>
#include <cstring>

#include "gameplay/ButtleItemCon.h"
#include "gameplay/ItemObjCon.h"

namespace {

// The two overloads let removeNoted treat Ref entries and plain pointers alike.
template <class T>
T* itemOf(const Ref<T>& entry) {
  return entry.get();
}
template <class T>
T* itemOf(T* entry) {
  return entry;
}

// Removes the noted entries that are still out of play, keeping the order of the rest. An
// entry can come back into play during the pass that noted it (a pooled ball fired again).
template <class Entry, class T, class InPlay>
void removeNoted(std::vector<Entry>& list, std::vector<size_t>& noted, InPlay inPlay,
                 bool T::*listed) {
  if (noted.empty()) return;
  // An item that came back into play still has its listed flag set, so adding it again did
  // nothing. It has to keep its entry here or it would no longer be stepped.
  std::erase_if(noted, [&](size_t i) {
    const T* item = itemOf(list[i]);
    return item && inPlay(*item);
  });
  for (size_t i : noted)
    if (T* item = itemOf(list[i])) item->*listed = false;
  // Relies on noted being in ascending order, which the passes ensure by walking upwards. With A B
  // C D and noted 1 and 3, C moves to slot 1 and the list is cut to A C.
  size_t write = 0, next = 0;
  for (size_t read = 0; read < list.size(); ++read) {
    if (next < noted.size() && noted[next] == read) {
      ++next;
      continue;
    }
    if (write != read) list[write] = std::move(list[read]);
    ++write;
  }
  list.resize(write);
  noted.clear();
}

}  // namespace

// Listed items can outlive the driver, so their pointers back to it are cleared.
UpdateManager::~UpdateManager() {
  for (auto& ref : szUpdateListItemCon)
    if (ItemObjCon* cell = ref.get()) cell->updateSlot.owner = nullptr;
  for (auto* list : {&AllFixedUpdateButtleConList, &AllUpdateButtleConList})
    for (ButtleItemCon* ball : *list)
      if (ball) ball->listedBy.driver = nullptr;
}

void UpdateManager::OnDestroy() {
  if (inst == this) inst = nullptr;
}

void UpdateManager::FixedUpdate() {
  // The count is fixed up front, so balls added during the pass wait for the next step. Access by
  // index stays valid if the list reallocates meanwhile.
  const size_t count = AllFixedUpdateButtleConList.size();
  for (size_t i = 0; i < count; ++i) {
    ButtleItemCon* ball = AllFixedUpdateButtleConList[i];
    if (ball && ball->inPlay()) {
      ball->CheckNewMove();
      ball->CheckMove();
    } else {
      m_removeFixed.push_back(i);
    }
  }
  removeNoted(
      AllFixedUpdateButtleConList, m_removeFixed, [](const ButtleItemCon& b) { return b.inPlay(); },
      &ButtleItemCon::inFixedList);
}

void UpdateManager::Update() {
  const size_t balls = AllUpdateButtleConList.size();
  for (size_t i = 0; i < balls; ++i) {
    ButtleItemCon* ball = AllUpdateButtleConList[i];
    if (ball && ball->inPlay()) {
      // Most listed balls are in flight, not gliding back: spare them the call.
      if (ball->bMoveEffect) ball->CheckCallBackMove();
    } else {
      m_removeUpdate.push_back(i);
    }
  }
  removeNoted(
      AllUpdateButtleConList, m_removeUpdate, [](const ButtleItemCon& b) { return b.inPlay(); },
      &ButtleItemCon::inUpdateList);

  const size_t cells = szUpdateListItemCon.size();
  for (size_t i = 0; i < cells; ++i) {
    // The flags may grow as cells are listed during the pass.
    const unsigned char* awake = m_cellAwake.data();
    // Jumps straight to the next cell flagged 1: with flags 0 0 1 0 the search from 0 lands on 2.
    // The flags must be exactly 0 or 1 for this to work.
    const void* next = std::memchr(awake + i, 1, cells - i);
    if (!next) break;
    i = static_cast<size_t>(static_cast<const unsigned char*>(next) - awake);
    ItemObjCon* cell = szUpdateListItemCon[i].get();
    if (cell && cell->enabled()) {
      cell->OnUpdateItem();
      // The cell now sleeps until woken. A sleeping cell that is disabled keeps its entry until
      // something wakes it, because just visited cells are checked.
      if (!cell->HasTimedWork()) m_cellAwake[i] = 0;
    } else {
      m_removeCells.push_back(i);
    }
  }
  const size_t listed = szUpdateListItemCon.size();
  removeNoted(
      szUpdateListItemCon, m_removeCells, [](const ItemObjCon& c) { return c.enabled(); },
      &ItemObjCon::inUpdateList);
  // If all the noted cells came back into play, nothing moved and the slots and flags still match.
  if (szUpdateListItemCon.size() != listed) RenumberCells();
}

void UpdateManager::RenumberCells() {
  // Flags are not shifted along with the entries. All are set instead, which costs an idle cell
  // one extra visit before it sleeps again.
  m_cellAwake.assign(szUpdateListItemCon.size(), 1);
  for (size_t i = 0; i < szUpdateListItemCon.size(); ++i)
    if (ItemObjCon* cell = szUpdateListItemCon[i].get()) cell->updateSlot.index = i;
}

void UpdateManager::WakeItemObjCon(ItemObjCon* cell) {
  // A removed cell keeps its old index, so the slot is trusted only if it still holds this very
  // cell.
  const size_t i = cell->updateSlot.index;
  if (cell->updateSlot.owner == this && i < szUpdateListItemCon.size() &&
      szUpdateListItemCon[i].get() == cell)
    m_cellAwake[i] = 1;
}

void UpdateManager::ForgetButtleItem(ButtleItemCon* ball) {
  // Entries are emptied, not erased, because a running pass depends on the positions and the
  // length of the list.
  for (auto* list : {&AllFixedUpdateButtleConList, &AllUpdateButtleConList})
    std::replace(list->begin(), list->end(), ball, static_cast<ButtleItemCon*>(nullptr));
  ball->listedBy.driver = nullptr;
}

void UpdateManager::AddButtleItemList(ButtleItemCon* ball) {
  if (!ball) return;
  ball->listedBy.driver = this;
  // Each list drops a ball in its own pass, so the ball may be missing from one and still present
  // in the other.
  if (!ball->inFixedList) {
    ball->inFixedList = true;
    AllFixedUpdateButtleConList.emplace_back(ball);
  }
  if (!ball->inUpdateList) {
    ball->inUpdateList = true;
    AllUpdateButtleConList.emplace_back(ball);
  }
}

void UpdateManager::AddItemObjConList(ItemObjCon* cell) {
  if (!cell || cell->inUpdateList) return;
  cell->inUpdateList = true;
  cell->updateSlot.owner = this;
  // The size before the append is the new cell's index. The flag pushed below keeps both vectors
  // the same length and gives the cell a first visit.
  cell->updateSlot.index = szUpdateListItemCon.size();
  szUpdateListItemCon.emplace_back(cell);
  m_cellAwake.push_back(1);
}

void UpdateManager::ItemObjConListClear() {
  for (auto& ref : szUpdateListItemCon)
    if (ItemObjCon* cell = ref.get()) {
      // Without this reset AddItemObjConList would refuse these cells when they are listed again.
      cell->inUpdateList = false;
      cell->updateSlot.owner = nullptr;
    }
  szUpdateListItemCon.clear();
  m_cellAwake.clear();
}
