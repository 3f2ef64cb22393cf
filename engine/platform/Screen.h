#pragma once
// The screen (or window) size in pixels, as the platform reports it each frame.

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static void set(int width, int height, float dpi);
  /// Changes whenever the size or dpi does: what was fitted to the screen holds while it stays.
  static unsigned long long version();
};
