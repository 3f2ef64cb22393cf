#include "engine/platform/Screen.h"

namespace {
int g_width = 1080;
int g_height = 1920;
float g_dpi = 160;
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
  g_width = width;
  g_height = height;
  g_dpi = dpi;
}
