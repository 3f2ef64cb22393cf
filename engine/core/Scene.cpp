#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/sched/Scheduler.h"

namespace {
Scene* g_active = nullptr;
}

Scene* Scene::active() {
  return g_active;
}
void Scene::setActive(Scene* scene) {
  g_active = scene;
}

Scene::Scene() : m_root(new GameObject(this, "<scene>")) {}

Scene::~Scene() {
  while (!m_root->m_children.empty()) destroyNow(m_root->m_children.front().get());
  if (g_active == this) g_active = nullptr;
}

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& child : m_root->m_children) out.push_back(child.get());
  return out;
}

namespace {
// Drops the null entries, keeping the order, and tells each component its new place.
template <class SlotOf>
void closeGaps(std::vector<Component*>& list, SlotOf slotOf) {
  size_t kept = 0;
  for (Component* c : list) {
    if (!c) continue;
    slotOf(*c) = static_cast<unsigned>(kept);
    list[kept++] = c;
  }
  list.resize(kept);
}

void nullAt(std::vector<Component*>& list, unsigned slot, const Component* component) {
  if (slot < list.size() && list[slot] == component) list[slot] = nullptr;
}
}  // namespace

void Scene::structureChangedAt(const GameObject& object) {
  ++m_structureVersion;
  if (object.m_watchedBelow) ++m_watchedStructureVersion;
}

void Scene::watchStructure(GameObject& object) {
  object.countWatched(1);
}

void Scene::unwatchStructure(GameObject& object) {
  object.countWatched(-1);
}

void Scene::registerComponent(Component* component) {
  structureChangedAt(*component->m_gameObject);
  component->m_sceneSlot = static_cast<unsigned>(m_components.size());
  m_components.push_back(component);
  const unsigned hooks = component->hooks();
  for (HookList* list : {&m_fixedUpdates, &m_updates, &m_lateUpdates}) {
    if (!(hooks & list->hook)) continue;
    component->m_hookSlots[list->slotIndex] = static_cast<unsigned>(list->all.size());
    list->all.push_back(component);
  }
}

void Scene::unregisterComponent(Component* component) {
  structureChangedAt(*component->m_gameObject);
  // Leaving only nulls the component's places: the lists close up at the end of the frame.
  nullAt(m_components, component->m_sceneSlot, component);
  component->m_sceneSlot = Component::kNoSlot;
  m_hasGaps = true;
  for (HookList* list : {&m_fixedUpdates, &m_updates, &m_lateUpdates}) {
    unsigned& slot = component->m_hookSlots[list->slotIndex];
    nullAt(list->all, slot, component);
    slot = Component::kNoSlot;
  }
  // A queued component sits in exactly one of the two start lists, at the place it was queued.
  if (component->m_startQueued) {
    nullAt(m_pendingStart, component->m_startSlot, component);
    nullAt(m_startBatch, component->m_startSlot, component);
  }
}

void Scene::livenessChanged(const Component& component) {
  m_staleHooks |= component.hooks();
}

void Scene::queueStart(Component* component) {
  if (component->m_startQueued) return;
  component->m_startQueued = true;
  component->m_startSlot = static_cast<unsigned>(m_pendingStart.size());
  m_pendingStart.push_back(component);
}

bool Scene::isLive(const Component* c, unsigned hook) {
  // m_onEnabled tracks "enabled and active in the hierarchy" without walking the tree.
  return c && c->m_started && c->m_onEnabled && !c->m_destroyed && !(c->m_sleepingHooks & hook);
}

template <class Step>
void Scene::pass(HookList& list, Step step) {
  // Most frames turn nothing on or off and wake nothing: walking only the live components then
  // visits the same ones, in the same order, as walking them all.
  if (m_staleHooks & list.hook) {
    list.live.clear();
    for (unsigned i = 0; i < list.all.size(); ++i)
      if (isLive(list.all[i], list.hook)) list.live.push_back(i);
    m_staleHooks &= ~list.hook;
    ++list.builds;
  }
  const size_t count = list.all.size();
  const unsigned builds = list.builds;
  for (size_t k = 0; k < list.live.size(); ++k) {
    const unsigned at = list.live[k];
    if (Component* c = list.all[at]; isLive(c, list.hook)) step(*c);
    if (!(m_staleHooks & list.hook) && list.builds == builds) continue;
    // A step turned something on or off or woke it: the rest of the pass sees it, as in a full
    // walk.
    for (size_t i = at + 1; i < count; ++i)
      if (Component* c = list.all[i]; isLive(c, list.hook)) step(*c);
    return;
  }
}

void Scene::runStarts() {
  if (m_pendingStart.empty()) return;
  // Two buffers that keep their capacity, so that starting components does not allocate.
  std::vector<Component*>& pending = m_startBatch;
  pending.clear();
  pending.swap(m_pendingStart);
  for (size_t i = 0; i < pending.size(); ++i) {
    // A component unregistered while we ran (a Start destroying others at once, say) is nulled
    // in this batch too.
    Component* c = pending[i];
    if (!c) continue;
    c->m_startQueued = false;
    // One that turned off again is queued anew when it turns on.
    if (c->m_started || c->m_destroyed || !c->isActiveAndEnabled()) continue;
    c->m_started = true;
    livenessChanged(*c);
    c->Start();
  }
}

void Scene::fixedUpdate() {
  pass(m_fixedUpdates, [](Component& c) { c.FixedUpdate(); });
}
void Scene::update() {
  pass(m_updates, [](Component& c) { c.Update(); });
}
void Scene::lateUpdate() {
  pass(m_lateUpdates, [](Component& c) { c.LateUpdate(); });
}

void Scene::forEachActive(const std::function<void(Component&)>& fn) {
  const size_t count = m_components.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = m_components[i];
    if (c && !c->m_destroyed && c->isActiveAndEnabled()) fn(*c);
  }
}

void Scene::queueDestroy(GameObject* object) {
  if (object->m_pendingDestroy) return;
  object->m_pendingDestroy = true;
  m_destroyQueue.push_back(object);
}

void Scene::queueDestroy(Component* component) {
  m_componentDestroyQueue.push_back(component);
}

void Scene::retireComponent(Component* c) {
  if (c->m_destroyed) return;
  if (c->m_onEnabled) {
    c->m_onEnabled = false;
    c->OnDisable();
  }
  c->m_destroyed = true;
  livenessChanged(*c);
  if (c->m_awoken) c->OnDestroy();
  Scheduler::forget(c);
  unregisterComponent(c);
}

void Scene::destroyNow(GameObject* object) {
  std::vector<Component*> all;
  object->collectComponents(all);
  for (Component* c : all) retireComponent(c);
  // Objects of the subtree may still sit in the queue: drop them before they dangle.
  auto inSubtree = [object](GameObject* o) {
    return o && o->transform().IsChildOf(&object->transform());
  };
  std::replace_if(m_destroyQueue.begin(), m_destroyQueue.end(), inSubtree, nullptr);
  std::replace_if(
      m_componentDestroyQueue.begin(), m_componentDestroyQueue.end(),
      [&](Component* c) { return c && std::find(all.begin(), all.end(), c) != all.end(); },
      nullptr);
  object->detachFromHolder().reset();
}

void Scene::flushDestroyed() {
  while (!m_componentDestroyQueue.empty() || !m_destroyQueue.empty()) {
    std::vector<Component*> components;
    components.swap(m_componentDestroyQueue);
    for (Component* c : components) {
      if (!c) continue;
      retireComponent(c);
      GameObject* owner = c->m_gameObject;
      auto& list = owner->m_components;
      list.erase(
          std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
          list.end());
    }
    while (!m_destroyQueue.empty()) {
      GameObject* object = m_destroyQueue.back();
      m_destroyQueue.pop_back();
      if (object) destroyNow(object);
    }
  }
  if (m_hasGaps) {
    closeGaps(m_components, [](Component& c) -> unsigned& { return c.m_sceneSlot; });
    for (HookList* list : {&m_fixedUpdates, &m_updates, &m_lateUpdates}) {
      const unsigned at = list->slotIndex;
      closeGaps(list->all, [at](Component& c) -> unsigned& { return c.m_hookSlots[at]; });
    }
    m_hasGaps = false;
    // The live lists hold indices into the lists just closed up.
    m_staleHooks = Component::kFixedUpdate | Component::kUpdate | Component::kLateUpdate;
  }
}
