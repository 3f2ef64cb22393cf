/*
 * Holds the current screen size and dpi, with a version that counts their changes.
 */
#include "engine/platform/Screen.h"

namespace {
int g_width = 1080;
int g_height = 1920;
float g_dpi = 160;
unsigned long long g_version = 1;
}  // namespace

int Screen::width() {
  return g_width;
}
int Screen::height() {
  return g_height;
}
float Screen::dpi() {
  return g_dpi;
}
void Screen::set(int width, int height, float dpi) {
  // Repeating the same values each frame leaves the version alone.
  if (width == g_width && height == g_height && dpi == g_dpi) return;
  ++g_version;
  g_width = width;
  g_height = height;
  g_dpi = dpi;
}
unsigned long long Screen::version() {
  return g_version;
}
