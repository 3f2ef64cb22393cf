#pragma once
// The object tree and the per-pass lists of components the frame driver steps.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"

class GameObject;

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The scene new objects go into; set by whoever owns the engine.
  static Scene* active();
  static void setActive(Scene* scene);

  /// Hidden holder of the root objects (not itself a root).
  GameObject& rootHolder() { return *m_root; }
  std::vector<GameObject*> rootObjects() const;

  // Passes, called by the frame driver. Components added during a pass are first stepped in
  // the next one.
  void runStarts();
  void fixedUpdate();
  void update();
  void lateUpdate();
  /// Destroys what Destroy marked during the frame.
  void flushDestroyed();
  /// Calls `fn` for every active, enabled component in registration order.
  void forEachActive(const std::function<void(Component&)>& fn);
  /// Changes whenever a component is added or removed or an object joins or leaves a parent:
  /// what a cache found by searching the tree holds while this stays the same.
  unsigned long long structureVersion() const { return m_structureVersion; }
  /// Marks `object` as one whose place in the tree and the components on it and above it
  /// matter to someone (counted: unwatch once per watch).
  void watchStructure(GameObject& object);
  void unwatchStructure(GameObject& object);
  /// Changes whenever a component is added to or removed from, or an object joins or leaves a
  /// parent at, an object with a watched object in its subtree (itself included): unlike
  /// structureVersion, pooled board objects moving between holders leave it alone.
  unsigned long long watchedStructureVersion() const { return m_watchedStructureVersion; }

 private:
  friend class GameObject;
  friend class Component;
  void registerComponent(Component* component);
  void unregisterComponent(Component* component);
  /// A component that has just turned on and has not started: it starts at the next runStarts.
  void queueStart(Component* component);
  void queueDestroy(GameObject* object);
  void queueDestroy(Component* component);
  void destroyNow(GameObject* object);
  void retireComponent(Component* component);
  /// `component` started, turned on or off, or was destroyed: the live lists of its hooks are
  /// out of date.
  void livenessChanged(const Component& component);
  /// Components fell asleep in or woke to `hooks`.
  void hooksChanged(unsigned hooks) { m_staleHooks |= hooks; }
  struct HookList {
    HookList(unsigned h, unsigned slot) : hook(h), slotIndex(slot) {}
    unsigned hook;
    // Which of a component's m_hookSlots holds its place in `all`.
    unsigned slotIndex;
    // Every component with the hook, in registration order.
    std::vector<Component*> all;
    // Indices into `all` of the components that were live when it was last built.
    std::vector<unsigned> live;
    // Times `live` was built: a pass run from inside a step may build it anew.
    unsigned builds = 0;
  };
  static bool isLive(const Component* c, unsigned hook);
  template <class Step>
  void pass(HookList& list, Step step);

  std::unique_ptr<GameObject> m_root;
  std::vector<Component*> m_components;
  // The components of each frame hook: what the passes walk.
  HookList m_fixedUpdates{Component::kFixedUpdate, 0};
  HookList m_updates{Component::kUpdate, 1};
  HookList m_lateUpdates{Component::kLateUpdate, 2};
  // Hooks whose live list must be built again before their next pass.
  unsigned m_staleHooks = 0;
  unsigned long long m_structureVersion = 1;
  unsigned long long m_watchedStructureVersion = 1;
  /// The tree or the components changed at `object`.
  void structureChangedAt(const GameObject& object);
  // Turned on and not started yet; components waiting on inactive objects are not here.
  std::vector<Component*> m_pendingStart;
  std::vector<Component*> m_startBatch;  // the batch runStarts is working through
  std::vector<GameObject*> m_destroyQueue;
  std::vector<Component*> m_componentDestroyQueue;
  bool m_hasGaps = false;
};
