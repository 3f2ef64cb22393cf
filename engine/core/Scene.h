#pragma once
// The object tree and the per-pass lists of components the frame driver steps.
#include <functional>
#include <memory>
#include <vector>

class GameObject;
class Component;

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
  template <class Step>
  void pass(const std::vector<Component*>& list, Step step);

  std::unique_ptr<GameObject> m_root;
  std::vector<Component*> m_components;
  // The components of each frame hook, in registration order: what the passes walk.
  std::vector<Component*> m_fixedUpdates, m_updates, m_lateUpdates;
  // Turned on and not started yet; components waiting on inactive objects are not here.
  std::vector<Component*> m_pendingStart;
  std::vector<Component*> m_startBatch;  // the batch runStarts is working through
  std::vector<GameObject*> m_destroyQueue;
  std::vector<Component*> m_componentDestroyQueue;
  bool m_hasGaps = false;
};
