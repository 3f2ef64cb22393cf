#pragma once
// A named node of the scene tree with a Transform and owned components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class Scene;

class GameObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  /// Creates an active object under `parent` (null: a root of the active scene).
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  /// Deep copy of `original` and its children with their components, placed under `parent`.
  /// The copy keeps the original's active flag and local transform.
  static GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  /// Destroyed at the end of the frame, children included.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  /// Destroyed now: refs expire and the object leaves its parent at once.
  static void DestroyImmediate(GameObject* object);
  /// First active object of the active scene with this name, searched depth first; null if none.
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);

  Transform& transform() { return m_transform; }
  const Transform& transform() const { return m_transform; }
  Scene* scene() const { return m_scene; }

  bool activeSelf() const { return m_activeSelf; }
  bool activeInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  /// True between Destroy and the end of the frame.
  bool isPendingDestroy() const { return m_pendingDestroy; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    attach(std::move(component));
    return raw;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : m_components)
      if (auto* t = componentAs<T>(c.get()); t && !c->m_destroyed) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : m_components)
      if (auto* t = componentAs<T>(c.get()); t && !c->m_destroyed) out.push_back(t);
    return out;
  }
  /// Searches this object, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : m_children)
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* at = this; at; at = at->parentObject())
      if (T* found = at->GetComponent<T>()) return found;
    return nullptr;
  }

  const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }
  const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
  /// The parent object, null for a root of the scene.
  GameObject* parentObject() const {
    // The hidden root holds the scene's root objects but is no one's parent.
    return m_holder && m_holder->m_holder ? m_holder : nullptr;
  }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  friend class Canvas;
  GameObject(Scene* scene, std::string name);

  // `c` as a T, or null. A final class is known by its exact type, which costs less than a cast
  // through the hierarchy (pooled balls look up their behaviour at every shot).
  template <class T>
  static T* componentAs(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : m_components)
      if (auto* t = componentAs<T>(c.get()); t && !c->m_destroyed) out.push_back(t);
    for (const auto& child : m_children) child->collectInChildren<T>(out, includeInactive);
  }
  void attach(std::unique_ptr<Component> component);
  GameObject* holder() const { return m_holder; }
  void reparent(GameObject* newParent, bool worldPositionStays);
  void moveToSiblingIndex(int index);
  std::unique_ptr<GameObject> detachFromHolder();
  void adoptChild(std::unique_ptr<GameObject> child, int index = -1);
  void refreshActivationTree();
  /// Recomputes the cached activeInHierarchy of this object and its subtree.
  void updateHierarchyFlags();
  /// The same, stopping where a flag stays, with the components of the objects whose flag
  /// changed added to `changed` in tree order.
  void updateHierarchyFlags(std::vector<Component*>& changed);
  /// Tells the components `collect` lists that their activation may have changed.
  template <class Collect>
  static void refreshActivationOf(Collect collect);
  void collectComponents(std::vector<Component*>& out);
  static GameObject* copyTree(const GameObject& original, GameObject* holder, CloneMap& map);

  Scene* m_scene;
  Transform m_transform{this};
  // The object holding this one: the parent, or the scene's hidden root for a scene root.
  GameObject* m_holder = nullptr;
  bool m_activeSelf = true;
  // Cached: read for every component in every pass, changed only by SetActive and reparenting.
  bool m_activeInHierarchy = true;
  bool m_pendingDestroy = false;
  // Watched objects in this subtree, itself included (Scene::watchStructure).
  unsigned m_watchedBelow = 0;
  // Canvas::Of's answer for this object, valid while the scene's structure version is the one
  // it was found at (every drawn item asks for it every frame).
  struct CanvasMemo {
    unsigned long long version = 0;
    const Component* canvas = nullptr;
  };
  mutable CanvasMemo m_canvasOf;
  /// Adds `delta` to the watched count of this object and every holder above it.
  void countWatched(int delta);
  std::vector<std::unique_ptr<GameObject>> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
};
