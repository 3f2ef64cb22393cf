#pragma once
// The engine's colours (0..1 a channel) as SDL's bytes, shared by the scene and interface painters.
#include <SDL.h>

#include <algorithm>

#include "engine/core/Math.h"

inline SDL_Color toSdl(Color c) {
  const auto byte = [](float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}
