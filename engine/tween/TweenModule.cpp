/*
 * Empties the shared tween manager when the module is created and again when it is destroyed, and
 * steps it once per frame.
 */
#include "engine/tween/TweenModule.h"

#include "engine/tween/TweenManager.h"

TweenModule::TweenModule() {
  TweenManager::instance().clear();
}

TweenModule::~TweenModule() {
  TweenManager::instance().clear();
}

void TweenModule::frameStep() {
  TweenManager::instance().step();
}
