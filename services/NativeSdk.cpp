#include "services/NativeSdk.h"

#include "services/DesktopSdk.h"

namespace {
std::unique_ptr<NativeSdk>& slot() {
  static std::unique_ptr<NativeSdk> sdk;
  return sdk;
}
unsigned long long g_generation = 0;
}  // namespace

NativeSdk& NativeSdk::inst() {
  if (!slot()) {
    slot() = std::make_unique<DesktopSdk>();
    ++g_generation;
  }
  return *slot();
}

NativeSdk& NativeSdk::install(std::unique_ptr<NativeSdk> sdk) {
  slot() = std::move(sdk);
  ++g_generation;
  return inst();
}

unsigned long long NativeSdk::generation() {
  return g_generation;
}
