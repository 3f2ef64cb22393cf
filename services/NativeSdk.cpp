/*
 * Owns the SDK in use and tells components when it changes or has news. Counters let callers
 * notice a change without being called, while announceNews wakes the registered components'
 * Update. The listeners are raw pointers, so a component has to unregister before it is destroyed.
 */
#include "services/NativeSdk.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "services/DesktopSdk.h"

namespace {
std::unique_ptr<NativeSdk>& slot() {
  static std::unique_ptr<NativeSdk> sdk;
  return sdk;
}
unsigned long long g_generation = 0;
unsigned long long g_news = 0;
std::vector<Component*>& listeners() {
  static std::vector<Component*> components;
  return components;
}
}  // namespace

NativeSdk& NativeSdk::inst() {
  if (!slot()) {
    slot() = std::make_unique<DesktopSdk>();
    ++g_generation;
    announceNews();
  }
  return *slot();
}

NativeSdk& NativeSdk::install(std::unique_ptr<NativeSdk> sdk) {
  // Destroys the previous SDK, so pointers to it end here; the new generation tells holders to
  // look it up again.
  slot() = std::move(sdk);
  ++g_generation;
  announceNews();
  return inst();
}

unsigned long long NativeSdk::generation() {
  return g_generation;
}

unsigned long long NativeSdk::news() {
  return g_news;
}

void NativeSdk::wakeOnNews(Component* component) {
  listeners().push_back(component);
}

void NativeSdk::stopWakingOnNews(Component* component) {
  std::erase(listeners(), component);
}

void NativeSdk::announceNews() {
  ++g_news;
  for (Component* component : listeners()) component->wakeHooks(Component::kUpdate);
}
