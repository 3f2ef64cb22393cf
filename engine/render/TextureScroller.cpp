/*
 * Turns elapsed time into a looping texture offset for the mesh and line materials on the same
 * object: with the default fields, 0.5 s gives 0.25 of the way, offset (0, -0.25).
 */
#include "engine/render/TextureScroller.h"

#include <cmath>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"

void TextureScroller::advance(float seconds) {
  // Also keeps a zero period out of the fmod and the division.
  if (period <= 0) return;
  m_elapsed = std::fmod(m_elapsed + seconds, period);
  const float t = m_elapsed / period;
  const Vector2 offset = from + (to - from) * t;
  if (auto* mesh = gameObject()->GetComponent<MeshRenderer>())
    mesh->material.mainTextureOffset = offset;
  if (auto* line = gameObject()->GetComponent<LineRenderer>())
    line->material.mainTextureOffset = offset;
}
