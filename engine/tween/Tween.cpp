/*
 * Makes tweens and changes their settings through a handle of slot and generation. The factories
 * take a record from TweenManager and fill in what to move; the start value is not read until the
 * manager starts the tween. Calls on a handle look the record up again with record(), which gives
 * null once the tween has ended.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/tween/TweenManager.h"

namespace {
// A random unit vector, from the engine's seeded generator.
Vector3 randomDirection() {
  // An even z with an even angle spreads the directions evenly over the sphere; fmax keeps
  // rounding from handing sqrt a negative number.
  const float z = Random::Range(-1.0f, 1.0f);
  const float angle = Random::Range(0.0f, 6.2831853f);
  const float ring = std::sqrt(std::fmax(0.0f, 1 - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

// Offsets of a shake at evenly spaced times: the first and last are zero, each one in between
// points roughly away from the one before.
std::vector<Vector3> shakePath(float duration, Vector3 strength, int vibrato, float randomness,
                               bool fadeOut) {
  // At least two segments, so that one point lies between the zero ends. 0.5 s at vibrato 10 gives
  // 5 segments, and with fadeOut the inner offsets are scaled by 0.8, 0.6, 0.4 and 0.2.
  const int segments = std::max(2, static_cast<int>(std::lround(duration * vibrato)));
  std::vector<Vector3> points(static_cast<size_t>(segments) + 1, Vector3(0));
  Vector3 direction = randomDirection();
  for (int i = 1; i < segments; ++i) {
    if (i > 1) {
      const float turn = Random::Range(-randomness, randomness) * mathf::kDeg2Rad;
      // The axis is random, so the new direction strays from the exact reverse by at most the turn
      // angle.
      direction = glm::angleAxis(turn, randomDirection()) * -direction;
    }
    const float decay = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(segments) : 1;
    points[i] = direction * strength * decay;
  }
  return points;
}
}  // namespace

TweenRecord* Tween::record() const {
  return TweenManager::instance().find(m_slot, m_generation);
}

Tween Tween::make(TweenRecord::Kind kind, Transform& transform, Vector3 to, float duration) {
  TweenManager& manager = TweenManager::instance();
  const std::uint32_t slot = manager.create(kind, duration);
  TweenRecord& r = *manager.find(slot, manager.generationOf(slot));
  r.transform = &transform;
  // The transform is kept as a bare pointer; the target tells the manager that the object is gone
  // before that pointer is used again.
  r.target = transform.gameObject();
  r.hasTarget = true;
  r.to = Vector4(to, 0);
  return Tween(slot, r.generation);
}

Tween Tween::makeValue(std::function<Vector4()> get, std::function<void(const Vector4&)> set,
                       Vector4 to, float duration) {
  TweenManager& manager = TweenManager::instance();
  const std::uint32_t slot = manager.create(TweenRecord::Kind::Value, duration);
  TweenRecord& r = *manager.find(slot, manager.generationOf(slot));
  r.get = std::move(get);
  r.set = std::move(set);
  r.to = to;
  return Tween(slot, r.generation);
}

Tween Tween::Move(Transform& t, Vector3 to, float duration) {
  return make(TweenRecord::Kind::Move, t, to, duration);
}
Tween Tween::LocalMove(Transform& t, Vector3 to, float duration) {
  return make(TweenRecord::Kind::LocalMove, t, to, duration);
}
Tween Tween::Scale(Transform& t, Vector3 to, float duration) {
  return make(TweenRecord::Kind::Scale, t, to, duration);
}
Tween Tween::Rotate(Transform& t, Vector3 to, float duration) {
  return make(TweenRecord::Kind::Rotate, t, to, duration);
}
Tween Tween::LocalRotate(Transform& t, Vector3 to, float duration) {
  return make(TweenRecord::Kind::LocalRotate, t, to, duration);
}

Tween Tween::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato,
                           float randomness, bool fadeOut) {
  Tween tween = make(TweenRecord::Kind::Shake, t, Vector3(0), duration);
  TweenRecord* r = tween.record();
  r->ease = Ease::Linear;
  // Uses the record's duration, which create has raised to at least 0. The points are offsets from
  // the start position.
  r->shakePoints = shakePath(r->duration, strength, vibrato, randomness, fadeOut);
  return tween;
}

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = record()) r->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Fixed once started: goTo subtracts the delay from the position, so a later change would make
  // the value jump.
  if (TweenRecord* r = record(); r && !r->started) r->delay = std::fmax(seconds, 0.0f);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  // In a sequence the loops were already counted into sequenceEnd when the tween was placed.
  if (TweenRecord* r = record(); r && !r->inSequence) {
    r->loops = loops < 0 ? -1 : std::max(loops, 1);
    r->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
  if (TweenRecord* r = record()) r->unscaledTime = unscaled;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  // A transform tween lives exactly as long as the transform's object.
  if (TweenRecord* r = record(); r && !r->transform) {
    r->target = target;
    r->hasTarget = target != nullptr;
    // Without this, targetGone could take the new target for one it has already checked.
    r->targetAliveAt = TweenRecord::kTargetUnchecked;
  }
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (TweenRecord* r = record()) r->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  if (TweenRecord* r = record()) r->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::Play() {
  if (TweenRecord* r = record()) {
    r->playing = true;
    // step clears the flag of a paused tween and then skips its slot, so setting playing alone
    // would not wake it.
    TweenManager::instance().mayPlay(m_slot);
  }
  return *this;
}

Tween& Tween::Pause() {
  if (TweenRecord* r = record()) r->playing = false;
  return *this;
}

void Tween::Kill(bool complete) {
  // kill does not compare generations; record() keeps an old handle from ending a later tween in
  // the same slot.
  if (record()) TweenManager::instance().kill(m_slot, complete);
}

bool Tween::IsActive() const {
  return record() != nullptr;
}

bool Tween::IsPlaying() const {
  const TweenRecord* r = record();
  return r && r->playing;
}

float Tween::Elapsed() const {
  const TweenRecord* r = record();
  // For a tween in a sequence this counts from its place on the timeline, as driveSequence sets
  // it.
  return r ? static_cast<float>(r->position) : 0;
}

int Tween::KillTweensOf(const Object* target, bool complete) {
  return TweenManager::instance().killTarget(target, complete);
}

int Tween::KillTweensOf(const Transform& transform, bool complete) {
  return KillTweensOf(transform.gameObject(), complete);
}

bool Tween::IsTweening(const Object* target) {
  return TweenManager::instance().hasTarget(target);
}
