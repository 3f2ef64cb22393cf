// Plays a test in one language and gives the device's back however the test ends.
#pragma once

#include "engine/platform/SystemLocale.h"

struct HeldLanguage {
  explicit HeldLanguage(SystemLanguage language) { SystemLocale::setLanguage(language); }
  ~HeldLanguage() { SystemLocale::useDeviceLanguage(); }
  HeldLanguage(const HeldLanguage&) = delete;
  HeldLanguage& operator=(const HeldLanguage&) = delete;
};
