#include "services/NativeSdk.h"

#include "services/DesktopSdk.h"

namespace {
std::unique_ptr<NativeSdk>& slot() {
  static std::unique_ptr<NativeSdk> sdk;
  return sdk;
}
}  // namespace

NativeSdk& NativeSdk::inst() {
  if (!slot()) slot() = std::make_unique<DesktopSdk>();
  return *slot();
}

NativeSdk& NativeSdk::install(std::unique_ptr<NativeSdk> sdk) {
  slot() = std::move(sdk);
  return inst();
}
