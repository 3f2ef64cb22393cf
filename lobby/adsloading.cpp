/*
 * Turns the object by `speed` degrees a second at any frame rate.
 */
#include "lobby/adsloading.h"

#include "engine/time/Time.h"

void adsloading::Update() {
  Vector3 e = transform().localEulerAngles();
  e.z += speed * Time::deltaTime();
  transform().setLocalEulerAngles(e);
}
