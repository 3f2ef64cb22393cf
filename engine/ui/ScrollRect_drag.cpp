// Dragging, gliding and springing back into bounds.
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/ScrollRect.h"

namespace {
// Pulling past the bounds moves less the farther it goes.
float rubber(float overStretch, float viewSize) {
  // A view without size gives no stretch and would otherwise divide by zero below.
  if (viewSize <= 0) return 0;
  const float sign = overStretch < 0 ? -1.0f : 1.0f;
  // The result nears viewSize but stays below it: with a view of 100, a pull of 100 gives (1 - 1 /
  // 1.55) * 100, about 35.5.
  return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}
}  // namespace

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  m_dragging = true;
  m_pointerStart = screenToView(e.position);
  // Pointer and content are both recorded in viewport space, so OnDrag can add the pointer's
  // travel straight to the content's start.
  m_contentStart = contentBounds().min();
  m_lastContent = m_contentStart;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!m_dragging) return;
  const Vector2 pulled = (screenToView(e.position) - m_pointerStart) * axisMask();
  // The target is rebuilt from the drag's start on each event, so earlier damping does not add up.
  Vector2 delta = m_contentStart + pulled - contentBounds().min();
  const Vector2 offset = boundsOffset(delta);
  // This lands the content exactly on its bound. The offset points back inside, so for Elastic
  // subtracting the damped part below lets it out again by less than the pointer pulled.
  delta += offset;
  if (movementType == MovementType::Elastic) {
    const Vector2 view = viewRect().size();
    for (int axis = 0; axis < 2; ++axis)
      if (offset[axis] != 0) delta[axis] -= rubber(offset[axis], view[axis]);
  }
  moveContent(delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  m_dragging = false;
}

void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  const Vector2 now = contentBounds().min();
  if (m_dragging) {
    // Speed of the last few frames of the drag carries on after release.
    const Vector2 frameVelocity = (now - m_lastContent) / dt;
    // At dt 0.016 the newest frame weighs 0.16, so one jerky frame barely changes the release
    // speed; from dt 0.1 up it replaces the old speed.
    m_velocity = glm::mix(m_velocity, frameVelocity, std::fmin(1.0f, dt * 10));
    m_lastContent = now;
    return;
  }
  const Vector2 offset = boundsOffset();
  Vector2 delta{0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    if (offset[axis] != 0) {
      const bool spring = movementType == MovementType::Elastic && std::fabs(offset[axis]) > 0.5f;
      // The exponential makes the return independent of frame rate: with elasticity 0.1 and dt
      // 0.016 it covers about 38% of the remaining way. Within half a unit it snaps, which ends
      // the approach.
      delta[axis] = spring ? offset[axis] * (1 - std::exp(-3 * dt / elasticity)) : offset[axis];
      m_velocity[axis] = 0;
    } else if (inertia && m_velocity[axis] != 0) {
      // Raising the rate to dt multiplies up to decelerationRate over one second, however many
      // frames that takes.
      m_velocity[axis] *= std::pow(decelerationRate, dt);
      if (std::fabs(m_velocity[axis]) < 1) m_velocity[axis] = 0;
      delta[axis] = m_velocity[axis] * dt;
    } else {
      m_velocity[axis] = 0;
    }
  }
  // Clamped content never glides past its bounds.
  if (movementType == MovementType::Clamped) delta += boundsOffset(delta);
  moveContent(delta * axisMask());
  m_lastContent = contentBounds().min();
}

void ScrollRect::remapReferences(const CloneMap& map) {
  map.remap(content);
  map.remap(viewport);
}
