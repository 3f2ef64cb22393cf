#pragma once
// Tweens played one after another or together on one timeline.
#include "engine/tween/Tween.h"

/// A timeline of tweens, intervals and callbacks. A tween put in a sequence is stepped by it
/// (its own delay counts from its place; endless loops become one loop) and ends with it; the
/// sequence ends after its last entry. A sequence plays once; its own delay, pause, kill,
/// target and callbacks work as for any tween.
///
///   Sequence::Create()
///       .Append(Tween::Scale(banner, Vector3(2), 0.2f))
///       .Append(Tween::Scale(banner, Vector3(0.5f), 0.2f))
///       .Append(Tween::Move(banner, top, 0.5f))
///       .Join(Tween::Move(camera, cameraPos, 0.5f))
///       .OnComplete(done);
class Sequence : public Tween {
 public:
  Sequence() = default;
  static Sequence Create();

  /// Starts `tween` when everything before it has ended.
  Sequence& Append(Tween tween);
  /// Starts `tween` together with the last appended entry.
  Sequence& Join(Tween tween);
  /// Starts `tween` at `seconds` on the sequence's timeline.
  Sequence& Insert(float seconds, Tween tween);
  /// Waits `seconds` before whatever is appended next.
  Sequence& AppendInterval(float seconds);
  /// Calls `fn` when everything before it has ended.
  Sequence& AppendCallback(std::function<void()> fn);

 private:
  Sequence(std::uint32_t slot, std::uint32_t generation) : Tween(slot, generation) {}
  Sequence& place(float start, Tween tween);
};
