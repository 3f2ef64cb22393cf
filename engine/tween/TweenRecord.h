#pragma once
// The state of one tween or sequence (internal to engine/tween).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/LoopType.h"

class Transform;

struct TweenRecord {
  enum class Kind { Move, LocalMove, Scale, Rotate, LocalRotate, Shake, Value, Sequence };
  /// A tween, interval or callback placed in a sequence at `start` seconds.
  struct Entry {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    float start = 0;
    bool isTween = false;
    bool fired = false;
    std::function<void()> callback;
  };

  std::uint32_t generation = 1;
  bool alive = false;
  Kind kind = Kind::Value;
  bool playing = true;
  bool started = false;
  bool inSequence = false;
  bool unscaledTime = false;
  int createdFrame = 0;

  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  /// Loops to play; -1 without end.
  int loops = 1;
  float duration = 0;
  float delay = 0;
  /// Seconds played since creation, delay included (double: no drift over long loops).
  double position = 0;

  /// The object whose destruction kills the tween (none: lives until done or killed).
  Ref<const Object> target;
  bool hasTarget = false;
  /// Object::destroyedCount() when `target` was last found alive (a fresh or changed target:
  /// never).
  static constexpr unsigned long long kTargetUnchecked = ~0ull;
  unsigned long long targetAliveAt = kTargetUnchecked;
  /// For transform tweens: valid while `target` (its object) lives.
  Transform* transform = nullptr;

  Vector4 from{0};
  Vector4 to{0};
  std::function<Vector4()> get;
  std::function<void(const Vector4&)> set;

  // Shake: offsets at evenly spaced times, the first and last zero.
  Vector3 shakeStrength{0};
  int shakeVibrato = 10;
  float shakeRandomness = 90;
  bool shakeFadeOut = true;
  std::vector<Vector3> shakePoints;

  std::vector<Entry> entries;
  /// For a sequence: the end of its last entry, and where the last appended entry starts.
  float sequenceEnd = 0;
  float sequenceLastStart = 0;

  std::function<void()> onUpdate;
  std::function<void()> onComplete;

  /// Seconds from creation to the end (delay included); infinite for endless loops.
  float totalDuration() const;
};
