/*
 * Builds a sequence's timeline by filling entries on its record; playing them is left to
 * TweenManager. Append, Join and Insert each choose a start time and hand it to place, which takes
 * the tween over and stretches sequenceEnd if needed. Calls on an ended sequence change nothing.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/tween/TweenManager.h"

Sequence Sequence::Create() {
  TweenManager& manager = TweenManager::instance();
  const std::uint32_t slot = manager.create(TweenRecord::Kind::Sequence, 0);
  return Sequence(slot, manager.generationOf(slot));
}

Sequence& Sequence::place(float start, Tween tween) {
  TweenRecord* self = record();
  TweenRecord* child = tween.record();
  if (!self || !child) return *this;
  if (child == self || child->inSequence || child->started) {
    Debug::LogError("[tween] Sequence: a tween can join one sequence, before it has started");
    return *this;
  }
  if (child->loops < 0) {
    Debug::LogError("[tween] Sequence: a tween without end plays one loop in a sequence");
  }
  // Adopt before measuring: it cuts an endless tween to one loop, without which totalDuration
  // below could be infinite.
  TweenManager::instance().adopt(tween.m_slot, tween.m_generation);
  TweenRecord::Entry entry;
  entry.slot = tween.m_slot;
  entry.generation = tween.m_generation;
  entry.start = start;
  entry.isTween = true;
  self->entries.push_back(std::move(entry));
  self->sequenceEnd = std::max(self->sequenceEnd, start + child->totalDuration());
  return *this;
}

Sequence& Sequence::Append(Tween tween) {
  if (TweenRecord* self = record()) {
    // Kept for Join. Appending tweens of 0.2 s, 0.2 s and 0.5 s gives the starts 0, 0.2 and 0.4; a
    // Join then starts at 0.4 too.
    self->sequenceLastStart = self->sequenceEnd;
    place(self->sequenceEnd, tween);
  }
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (TweenRecord* self = record()) place(self->sequenceLastStart, tween);
  return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
  return place(std::max(seconds, 0.0f), tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenRecord* self = record()) self->sequenceEnd += std::max(seconds, 0.0f);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  TweenRecord* self = record();
  if (!self) return *this;
  TweenRecord::Entry entry;
  // A callback takes no time: sequenceEnd stays, so a tween appended next starts at the same
  // moment.
  entry.start = self->sequenceEnd;
  entry.callback = std::move(fn);
  self->entries.push_back(std::move(entry));
  return *this;
}
