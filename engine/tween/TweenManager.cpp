/*
 * Keeps tween records in reusable slots and moves them along each frame. step passes a new
 * position to goTo, which reads the start value once the delay is over, applies the eased value or
 * drives a sequence's entries, runs onUpdate and, at the end, calls finish. Ending normally goes
 * through release, which makes handles stale at once, and recycle, which frees the slot; while
 * game code runs, recycling waits for the outermost CallScope to close. Since callbacks may end
 * the tween being stepped, goTo and driveSequence compare slot and generation again after onUpdate
 * and sequence entries.
 */
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

Vector3 xyz(const Vector4& v) {
  return {v.x, v.y, v.z};
}

// Linear progress within the current loop, turned round on the way back of a yoyo.
float loopProgress(const TweenRecord& r, float active, bool done) {
  // At the exact end the floor below would already be in the next loop. A yoyo of 2 loops ends
  // where it began.
  if (done) {
    const bool backAtStart = r.loopType == LoopType::Yoyo && r.loops % 2 == 0;
    return backAtStart ? 0.0f : 1.0f;
  }
  if (r.duration <= 0) return 1;
  const float loop = std::floor(active / r.duration);
  // With a duration of 0.5 and active at 0.7, loop is 1 and u is 0.4; a yoyo turns that into 0.6.
  const float u = (active - loop * r.duration) / r.duration;
  // An odd loop runs backwards; floats from 2^24 up are all even.
  const bool odd = loop < 16777216.0f && (static_cast<std::int32_t>(loop) & 1);
  const bool backwards = r.loopType == LoopType::Yoyo && odd;
  return backwards ? 1 - u : u;
}

Vector3 shakeOffset(const TweenRecord& r, float progress) {
  const auto& points = r.shakePoints;
  const int segments = static_cast<int>(points.size()) - 1;
  if (segments < 1) return Vector3(0);
  const float at = mathf::clamp01(progress) * static_cast<float>(segments);
  // Capped so that progress 1 stays in the last segment and i + 1 is still a point. With 5
  // segments, progress 0.5 lies halfway between points 2 and 3.
  const int i = std::min(static_cast<int>(at), segments - 1);
  return glm::mix(points[i], points[i + 1], at - static_cast<float>(i));
}
}  // namespace

float TweenRecord::totalDuration() const {
  if (kind == Kind::Sequence) return delay + sequenceEnd;
  // The infinite total keeps done false in goTo; an endless tween of no length ends right after
  // its delay instead.
  if (loops < 0) return duration > 0 ? kInf : delay;
  return delay + duration * static_cast<float>(loops);
}

TweenManager& TweenManager::instance() {
  static TweenManager manager;
  return manager;
}

std::uint32_t TweenManager::create(TweenRecord::Kind kind, float duration) {
  std::uint32_t slot;
  if (!m_free.empty()) {
    slot = m_free.back();
    m_free.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(m_records.size());
    m_records.push_back(std::make_unique<TweenRecord>());
    m_mayPlay.push_back(1);
  }
  m_mayPlay[slot] = 1;
  TweenRecord& r = *m_records[slot];
  // The generation outlives the reset: release has raised it, so handles to the slot's earlier
  // tween stay stale.
  const std::uint32_t generation = r.generation;
  r = TweenRecord();
  r.generation = generation;
  r.alive = true;
  r.kind = kind;
  r.duration = std::fmax(duration, 0.0f);
  r.createdFrame = Time::frameCount();
  return slot;
}

TweenRecord* TweenManager::find(std::uint32_t slot, std::uint32_t generation) {
  return isLive(slot, generation) ? m_records[slot].get() : nullptr;
}

bool TweenManager::isLive(std::uint32_t slot, std::uint32_t generation) const {
  return slot < m_records.size() && m_records[slot]->alive &&
         m_records[slot]->generation == generation;
}

bool TweenManager::targetGone(TweenRecord& r) {
  if (!r.hasTarget) return false;
  // Every frame looks at every tween's target; asking a Ref means a trip to its control block.
  const unsigned long long destroyed = Object::destroyedCount();
  if (r.targetAliveAt == destroyed) return false;
  if (!r.target) return true;
  r.targetAliveAt = destroyed;
  return false;
}

void TweenManager::step() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  const int frame = Time::frameCount();
  // Tweens made during this frame (callbacks of this pass included) start with the next one.
  const unsigned long long destroyed = Object::destroyedCount();
  const bool checkPaused = destroyed != m_pausedCheckedAt;
  // Taken before the pass, so an object destroyed by a callback during it makes the next step look
  // at paused tweens again.
  m_pausedCheckedAt = destroyed;
  // Records added during the pass lie beyond count; new tweens that reuse a lower slot are held
  // back by createdFrame.
  const size_t count = m_records.size();
  for (std::uint32_t slot = 0; slot < count; ++slot) {
    if (!checkPaused) {
      // Most records are paused or done: go straight to the next one that may play.
      const unsigned char* flags = m_mayPlay.data();
      // The pointer is fetched on each round because callbacks can create tweens and so grow
      // m_mayPlay.
      const void* next = std::memchr(flags + slot, 1, count - slot);
      if (!next) break;
      slot = static_cast<std::uint32_t>(static_cast<const unsigned char*>(next) - flags);
    }
    TweenRecord& r = *m_records[slot];
    if (!r.alive || r.inSequence) {
      m_mayPlay[slot] = 0;
      continue;
    }
    if (r.createdFrame == frame) continue;
    if (targetGone(r)) {
      release(slot);
      continue;
    }
    if (r.playing)
      goTo(slot, r.position + static_cast<double>(r.unscaledTime ? unscaled : scaled));
    else
      m_mayPlay[slot] = 0;
  }
}

void TweenManager::goTo(std::uint32_t slot, double position) {
  TweenRecord& r = *m_records[slot];
  const std::uint32_t generation = r.generation;
  if (targetGone(r)) {
    release(slot);
    return;
  }
  r.position = position;
  // The slack absorbs rounding of summed frame times: 30 frames of 1/60 s end a 0.5 s tween.
  constexpr double kSlack = 1e-6;
  if (position + kSlack < r.delay) return;
  if (!r.started) {
    r.started = true;
    begin(r);
  }
  const float active = static_cast<float>(std::max(0.0, position - r.delay));
  const bool done = position + kSlack >= r.totalDuration();
  if (r.kind == TweenRecord::Kind::Sequence) {
    driveSequence(slot, active);
    if (!isLive(slot, generation)) return;
  } else {
    const float progress = loopProgress(r, active, done);
    apply(r, r.kind == TweenRecord::Kind::Shake ? progress : Easing::Evaluate(r.ease, progress));
  }
  if (r.onUpdate) {
    const CallScope scope(*this);
    r.onUpdate();
    if (!isLive(slot, generation)) return;
  }
  if (done) finish(slot);
}

void TweenManager::begin(TweenRecord& r) {
  using Kind = TweenRecord::Kind;
  Transform* t = r.transform;
  switch (r.kind) {
    case Kind::Move:
      r.from = Vector4(t->position(), 0);
      break;
    case Kind::LocalMove:
      r.from = Vector4(t->localPosition(), 0);
      break;
    case Kind::Scale:
      r.from = Vector4(t->localScale(), 0);
      break;
    case Kind::Shake:
      r.from = Vector4(t->localPosition(), 0);
      break;
    case Kind::Rotate:
    case Kind::LocalRotate: {
      r.from = Vector4(r.kind == Kind::Rotate ? t->eulerAngles() : t->localEulerAngles(), 0);
      // Each angle turns the short way round.
      for (int axis = 0; axis < 3; ++axis) {
        // remainder gives a turn from -180 to 180: from 350 to 10 it is 20, so the end angle
        // becomes 370.
        const float turn = std::remainder(r.to[axis] - r.from[axis], 360.0f);
        r.to[axis] = r.from[axis] + turn;
      }
      break;
    }
    case Kind::Value: {
      const CallScope scope(*this);
      r.from = r.get();
      break;
    }
    case Kind::Sequence:
      break;
  }
}

void TweenManager::apply(TweenRecord& r, float progress) {
  using Kind = TweenRecord::Kind;
  // Back curves give progress outside 0 to 1, which carries the value past either end.
  const Vector4 value = r.from + (r.to - r.from) * progress;
  Transform* t = r.transform;
  switch (r.kind) {
    case Kind::Move:
      t->setPosition(xyz(value));
      break;
    case Kind::LocalMove:
      t->setLocalPosition(xyz(value));
      break;
    case Kind::Scale:
      t->setLocalScale(xyz(value));
      break;
    case Kind::Rotate:
      t->setEulerAngles(xyz(value));
      break;
    case Kind::LocalRotate:
      t->setLocalEulerAngles(xyz(value));
      break;
    case Kind::Shake:
      t->setLocalPosition(xyz(r.from) + shakeOffset(r, progress));
      break;
    case Kind::Value: {
      const CallScope scope(*this);
      r.set(value);
      break;
    }
    case Kind::Sequence:
      break;
  }
}

void TweenManager::driveSequence(std::uint32_t slot, float active) {
  const std::uint32_t generation = m_records[slot]->generation;
  // By index, fetched afresh after every call out: callbacks may append to the sequence.
  for (size_t i = 0; i < m_records[slot]->entries.size(); ++i) {
    TweenRecord::Entry& e = m_records[slot]->entries[i];
    // Entries run in the order they were added, not by start, so on a long frame an appended tween
    // reaches its end before the next one reads its start value.
    if (active + 1e-6f < e.start || e.fired) continue;
    if (!e.isTween) {
      // A callback fires once; it leaves the entry before it runs.
      e.fired = true;
      // Moved out because the callback may append entries, which can reallocate the vector that
      // holds it.
      const auto callback = std::move(e.callback);
      if (callback) {
        const CallScope scope(*this);
        callback();
      }
    } else {
      // Copied because e may dangle once goTo has run callbacks.
      const std::uint32_t child = e.slot;
      const std::uint32_t childGeneration = e.generation;
      // At 0.55 on the timeline, a child placed at 0.4 goes to 0.15, its own delay included.
      if (isLive(child, childGeneration)) goTo(child, static_cast<double>(active - e.start));
      // Set once the child has ended; until then each step drives it again.
      if (isLive(slot, generation))
        m_records[slot]->entries[i].fired = !isLive(child, childGeneration);
    }
    if (!isLive(slot, generation)) return;
  }
}

void TweenManager::finish(std::uint32_t slot) {
  // Taken out first, as release may recycle the record and clear it. When it runs, the tween's
  // handle is already stale.
  auto onComplete = std::move(m_records[slot]->onComplete);
  release(slot);
  if (onComplete) {
    const CallScope scope(*this);
    onComplete();
  }
}

void TweenManager::release(std::uint32_t slot) {
  TweenRecord& r = *m_records[slot];
  if (!r.alive) return;
  r.alive = false;
  // Handles and sequence entries stop matching here; the alive test above keeps the slot from
  // being freed twice.
  ++r.generation;
  // A sequence's tweens end with it.
  for (const TweenRecord::Entry& e : r.entries)
    if (e.isTween && isLive(e.slot, e.generation)) release(e.slot);
  r.target.reset();
  // A function of this record may be running: its captures go when no call is under way.
  if (m_callDepth > 0) {
    m_deferred.push_back(slot);
    return;
  }
  recycle(slot);
}

void TweenManager::recycle(std::uint32_t slot) {
  TweenRecord& r = *m_records[slot];
  r.entries.clear();
  r.get = nullptr;
  r.set = nullptr;
  r.onUpdate = nullptr;
  r.onComplete = nullptr;
  m_free.push_back(slot);
}

TweenManager::CallScope::~CallScope() {
  // When onUpdate calls Kill(true), the scope around OnComplete brings the depth from 2 to 1 and
  // returns; the outer one recycles.
  if (--m_manager.m_callDepth > 0) return;
  for (std::uint32_t slot : m_manager.m_deferred) m_manager.recycle(slot);
  m_manager.m_deferred.clear();
}

void TweenManager::kill(std::uint32_t slot, bool complete) {
  TweenRecord& r = *m_records[slot];
  if (!complete || targetGone(r)) {
    release(slot);
    return;
  }
  const std::uint32_t generation = r.generation;
  float end = r.totalDuration();
  if (!std::isfinite(end)) {
    // Endless loops complete at the end of the loop they are in.
    const float active = static_cast<float>(std::max(r.position - r.delay, 0.0));
    // A tween of 0.5 s without delay is in its third loop at 1.2 s, so end is 1.5 and loops
    // becomes 3. That makes the total finite, so goTo sees the tween as done and a yoyo stops at
    // the right side.
    end = r.delay + (std::floor(active / r.duration) + 1) * r.duration;
    r.loops = static_cast<int>(std::floor(active / r.duration)) + 1;
  }
  goTo(slot, end);
  // goTo normally finishes the tween itself; the generation check then spares a new tween that has
  // taken the slot.
  if (isLive(slot, generation)) finish(slot);
}

int TweenManager::killTarget(const Object* target, bool complete) {
  if (!target) return 0;
  int killed = 0;
  for (std::uint32_t slot = 0; slot < m_records.size(); ++slot) {
    const TweenRecord& r = *m_records[slot];
    if (r.alive && !r.inSequence && r.hasTarget && r.target.get() == target) {
      kill(slot, complete);
      ++killed;
    }
  }
  return killed;
}

// Tweens inside sequences count here, though killTarget passes over them.
bool TweenManager::hasTarget(const Object* target) const {
  for (const auto& r : m_records)
    if (r->alive && r->hasTarget && target && r->target.get() == target) return true;
  return false;
}

void TweenManager::clear() {
  // Records stay, with new generations, so that no old handle matches a later tween.
  for (std::uint32_t slot = 0; slot < m_records.size(); ++slot) {
    TweenRecord& r = *m_records[slot];
    if (!r.alive) continue;
    r.alive = false;
    ++r.generation;
    r.target.reset();
    // Called directly rather than through release: the loop reaches a sequence's tweens by itself.
    // Functions are destroyed at once, so no tween callback may be running.
    recycle(slot);
  }
  m_deferred.clear();
}

bool TweenManager::adopt(std::uint32_t slot, std::uint32_t generation) {
  TweenRecord* r = find(slot, generation);
  if (!r || r->inSequence || r->started) return false;
  // From now on step passes this tween over and driveSequence moves it.
  r->inSequence = true;
  if (r->loops < 0) r->loops = 1;
  return true;
}
