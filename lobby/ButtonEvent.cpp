#include "lobby/ButtonEvent.h"

#include "engine/time/Time.h"
#include "lobby/OneStoreItem.h"

void ButtonEvent::LongPress(bool bStart) {
  IsStart = bStart;
  if (!bStart) return;
  // The press itself steps, so a tap whose release comes in the same frame still counts.
  fwait = Time::unscaledTime();
  Step();
}

void ButtonEvent::Update() {
  if (!IsStart || Time::unscaledTime() - fwait < kRepeat) return;
  fwait = Time::unscaledTime();
  Step();
}

void ButtonEvent::Step() {
  OneStoreItem* row = onestore.get();
  if (!row) return;
  if (m_nType == 0) row->OnSubItem();
  if (m_nType == 1) row->OnAddItem();
}
