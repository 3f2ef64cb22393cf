#include "gameplay/SkinPower.h"

#include "boot/ButtleXML.h"
#include "engine/platform/Random.h"

// NOTE: the draw runs from 1 to 1000; drawing from 0 would let a chance of 0 fire.
bool SkinPower::Fires(const ButtleXML& skin) {
  return skin.nAttribute >= Random::Range(1, 1001);
}
