/*
 * Compares the screen and watched structure versions with those of the last pass, and places the
 * active, enabled canvases again only when either has moved.
 */
#include "engine/ui/CanvasModule.h"

#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

void CanvasModule::frameStep() {
  const unsigned long long screen = Screen::version();
  const unsigned long long structure = m_scene.watchedStructureVersion();
  if (screen == m_screenVersion && structure == m_watchedStructureVersion) return;
  m_screenVersion = screen;
  m_watchedStructureVersion = structure;
  for (const Canvas* canvas : Canvas::all())
    if (canvas->isActiveAndEnabled()) canvas->placeOnScreen();
}
