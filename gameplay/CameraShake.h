#pragma once
// Shakes the camera's position about where it stands and puts it back, fading out.
#include "engine/core/GameObject.h"
#include "engine/sched/Routine.h"

class Camera;

class CameraShake {
 public:
  /// Jolts per second `vibrato`, each `strength` (per axis) times the fade, its direction turned
  /// from the last one by up to `randomness` degrees about y. Ends back at the start position.
  static Routine ShakePosition(Ref<Camera> camera, float seconds, Vector3 strength, int vibrato,
                               float randomness);
};
