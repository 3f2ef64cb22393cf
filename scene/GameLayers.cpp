/*
 * Registers four named physics layers at the indexes the header fixes.
 */
#include "scene/GameLayers.h"

#include "engine/physics/LayerMask.h"

void GameLayers::Register() {
  LayerMask::Define(wall, "wall");
  LayerMask::Define(item, "item");
  LayerMask::Define(Plane, "Plane");
  LayerMask::Define(buttle, "buttle");
}
