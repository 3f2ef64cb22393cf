/*
 * A coroutine that jolts the camera about the position it held at the start, more weakly as time
 * passes, and sets it back there at the end.
 */
#include "gameplay/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

Routine CameraShake::ShakePosition(Ref<Camera> camera, float seconds, Vector3 strength, int vibrato,
                                   float randomness) {
  if (!camera || seconds <= 0) co_return;
  const Vector3 home = camera->transform().position();
  // Seconds between jolts: a vibrato of 10 gives 0.1. Values below 1 count as 1, so zero can't
  // divide.
  const float every = 1.0f / static_cast<float>(std::max(1, vibrato));
  float angle = Random::Range(0.0f, 360.0f);
  float elapsed = 0;
  float nextJolt = 0;
  while (elapsed < seconds) {
    co_await NextFrame();
    // The camera may be destroyed during the wait, so it is checked again.
    if (!camera) co_return;
    elapsed += Time::deltaTime();
    if (elapsed < nextJolt) continue;
    nextJolt += every;
    // Each jolt swings roughly back across the start, turned by a random amount.
    angle += 180.0f + Random::Range(-randomness, randomness);
    // At 0.1 of 0.4 seconds the fade is 0.75.
    const float fade = std::max(0.0f, 1.0f - elapsed / seconds);
    const float radians = glm::radians(angle);
    const Vector3 jolt(std::sin(radians) * strength.x, Random::Range(-1.0f, 1.0f) * strength.y,
                       std::cos(radians) * strength.z);
    camera->transform().setPosition(home + jolt * fade);
  }
  camera->transform().setPosition(home);
}
