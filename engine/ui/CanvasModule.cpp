#include "engine/ui/CanvasModule.h"

#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"

void CanvasModule::frameStep() {
  const unsigned long long screen = Screen::version();
  const unsigned long long structure = m_scene.structureVersion();
  if (screen == m_screenVersion && structure == m_structureVersion) return;
  m_screenVersion = screen;
  m_structureVersion = structure;
  for (const Canvas* canvas : Canvas::all())
    if (canvas->isActiveAndEnabled()) canvas->placeOnScreen();
}
