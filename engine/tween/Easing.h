#pragma once
// Easing curves for tweens.

/// Shape of a tween's progress over time. In: slow start; Out: slow end; InOut: both. Back
/// overshoots (Out: past the end, In: before the start); Bounce settles with bounces.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

class Easing {
 public:
  /// Eased progress for linear progress `t` in [0, 1]: 0 at 0 and 1 at 1; Back curves leave
  /// [0, 1] in between.
  static float Evaluate(Ease ease, float t);
};
