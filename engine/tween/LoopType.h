#pragma once
// How a looping tween goes into its next loop.

enum class LoopType {
  /// Back to the start value, then forwards again.
  Restart,
  /// Backwards to the start value, then forwards, and so on.
  Yoyo,
};
