#pragma once
// Value tweens: moves, scales, turns, shakes and any float, Vector2, Vector3 or Color, with
// easing, delay, loops and callbacks, stepped once per frame.
#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenRecord.h"

class Object;
class Transform;

/// Handle of a tween. Tweens live in the engine's tween module, which steps them once per frame
/// after timers and routines (scaled time unless SetUnscaledTime): a tween made during a frame
/// first moves on the next frame, so a 0.5 s tween made at time T ends at T + 0.5. The start
/// value is read when the tween starts, after its delay (for a tween in a sequence: when the
/// sequence reaches it). A tween ends by itself after its last loop, when killed, or, silently,
/// when its target object is destroyed (transform tweens target the transform's object).
/// A handle is a small value; once its tween has ended every call on it does nothing.
///
///   Tween::Move(cell.transform(), {x, 0, z - 3}, 0.5f).SetEase(Ease::Linear).OnComplete(done);
///   pulse = Tween::Scale(button, {1.2f, 1.2f, 1}, 0.5f).SetLoops(-1, LoopType::Yoyo).Pause();
class Tween {
 public:
  /// A handle to no tween.
  Tween() = default;

  /// World position to `to` over `duration` seconds.
  static Tween Move(Transform& transform, Vector3 to, float duration);
  /// Local position to `to`.
  static Tween LocalMove(Transform& transform, Vector3 to, float duration);
  /// Local scale to `to`.
  static Tween Scale(Transform& transform, Vector3 to, float duration);
  /// World Euler angles (degrees) to `to`, each angle the short way round.
  static Tween Rotate(Transform& transform, Vector3 to, float duration);
  /// Local Euler angles (degrees) to `to`, each angle the short way round.
  static Tween LocalRotate(Transform& transform, Vector3 to, float duration);
  /// Shakes the local position about where it is: `vibrato` random offsets per second within
  /// `strength` per axis, each turned up to `randomness` degrees away from the reverse of the
  /// last, shrinking to nothing with `fadeOut`; it ends where it started. Linear unless eased.
  /// The offsets are drawn from the engine's Random when the shake is made (seeded runs repeat).
  static Tween ShakePosition(Transform& transform, float duration, Vector3 strength,
                             int vibrato = 10, float randomness = 90, bool fadeOut = true);
  /// Any value through a getter (read at start) and a setter (called every step); T is float,
  /// Vector2, Vector3 or Color (interpolated per channel). No target unless SetTarget.
  template <class T>
  static Tween To(std::function<T()> getter, std::function<void(T)> setter, T to, float duration);

  /// Easing of each loop; OutQuad unless set.
  Tween& SetEase(Ease ease);
  /// Seconds to wait before starting.
  Tween& SetDelay(float seconds);
  /// Plays `loops` times (-1: without end; 0 counts as 1).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// Runs on real time: unaffected by the time scale (still stops while the app is paused).
  Tween& SetUnscaledTime(bool unscaled = true);
  /// Ties a value tween to `target`: it dies with it and KillTweensOf(target) kills it.
  /// Transform tweens always belong to the transform's object and ignore this.
  Tween& SetTarget(const Object* target);
  /// After every step that moved the tween.
  Tween& OnUpdate(std::function<void()> fn);
  /// Once, after the last step (or when killed with `complete`).
  Tween& OnComplete(std::function<void()> fn);

  /// Resumes a paused tween.
  Tween& Play();
  /// Stops advancing; the value stays where it is.
  Tween& Pause();
  /// Ends the tween. With `complete` it jumps to its end value first and runs OnComplete (a
  /// tween without end completes its current loop).
  void Kill(bool complete = false);
  /// Kill(true).
  void Complete() { Kill(true); }

  /// True until the tween has ended.
  bool IsActive() const;
  /// Active and not paused.
  bool IsPlaying() const;
  /// Seconds played, delay included.
  float Elapsed() const;

  /// Kills every tween targeting `target` (a sequence's own tweens go with their sequence);
  /// returns how many.
  static int KillTweensOf(const Object* target, bool complete = false);
  /// Kills every tween of the transform's object.
  static int KillTweensOf(const Transform& transform, bool complete = false);
  static bool IsTweening(const Object* target);

 protected:
  Tween(std::uint32_t slot, std::uint32_t generation) : m_slot(slot), m_generation(generation) {}
  TweenRecord* record() const;
  static Tween make(TweenRecord::Kind kind, Transform& transform, Vector3 to, float duration);
  static Tween makeValue(std::function<Vector4()> get, std::function<void(const Vector4&)> set,
                         Vector4 to, float duration);

  std::uint32_t m_slot = 0;
  std::uint32_t m_generation = 0;

 private:
  friend class Sequence;
};

namespace tween_detail {
inline Vector4 pack(float v) {
  return {v, 0, 0, 0};
}
inline Vector4 pack(Vector2 v) {
  return {v.x, v.y, 0, 0};
}
inline Vector4 pack(Vector3 v) {
  return {v.x, v.y, v.z, 0};
}
inline Vector4 pack(Color c) {
  return {c.r, c.g, c.b, c.a};
}
template <class T>
T unpack(const Vector4& v);
template <>
inline float unpack<float>(const Vector4& v) {
  return v.x;
}
template <>
inline Vector2 unpack<Vector2>(const Vector4& v) {
  return {v.x, v.y};
}
template <>
inline Vector3 unpack<Vector3>(const Vector4& v) {
  return {v.x, v.y, v.z};
}
template <>
inline Color unpack<Color>(const Vector4& v) {
  return {v.x, v.y, v.z, v.w};
}
}  // namespace tween_detail

template <class T>
Tween Tween::To(std::function<T()> getter, std::function<void(T)> setter, T to, float duration) {
  return makeValue([get = std::move(getter)] { return tween_detail::pack(get()); },
                   [set = std::move(setter)](const Vector4& v) { set(tween_detail::unpack<T>(v)); },
                   tween_detail::pack(to), duration);
}
