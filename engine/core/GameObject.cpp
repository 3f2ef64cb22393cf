/*
 * Builds, copies, moves and destroys the nodes of a scene tree in which each holder owns its
 * children. Objects enter and leave a holder through adoptChild and detachFromHolder, which keep
 * the holder pointer, transform parent and watched counts in step. Cached active flags are settled
 * first, and only then does refreshActivationOf tell the affected components, since their
 * callbacks may change the tree again. Destroy queues the work with the Scene, while
 * DestroyImmediate has it done at once. Scene roots hang under a hidden root object, so code here
 * tells "holder" from "parent".
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <functional>

#include "engine/core/Scene.h"

GameObject::GameObject(Scene* scene, std::string objectName)
    : name(std::move(objectName)), m_scene(scene) {}

// Implicit member destruction would run the other way round: m_components is declared last and
// would go first.
GameObject::~GameObject() {
  // Children first, so that no child outlives the parent it points at.
  m_children.clear();
  m_components.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  Scene* scene = parent ? parent->gameObject()->m_scene : Scene::active();
  assert(scene && "no active scene");
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<GameObject> object(new GameObject(scene, std::move(name)));
  GameObject* raw = object.get();
  GameObject* holder = parent ? parent->gameObject() : &scene->rootHolder();
  holder->adoptChild(std::move(object));
  return raw;
}

// Walks the whole subtree and tells no component; a caller whose move can change the flag follows
// up with refreshActivationTree.
void GameObject::updateHierarchyFlags() {
  m_activeInHierarchy = m_activeSelf && (!m_holder || m_holder->m_activeInHierarchy);
  for (auto& child : m_children) child->updateHierarchyFlags();
}

void GameObject::updateHierarchyFlags(std::vector<Component*>& changed) {
  const bool active = m_activeSelf && (!m_holder || m_holder->m_activeInHierarchy);
  // Below an object whose flag stays, every flag stays too.
  if (active == m_activeInHierarchy) return;
  m_activeInHierarchy = active;
  for (auto& c : m_components) changed.push_back(c.get());
  for (auto& child : m_children) child->updateHierarchyFlags(changed);
}

void GameObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  // The components of objects whose activeInHierarchy stays have nothing to do.
  refreshActivationOf([this](std::vector<Component*>& out) { updateHierarchyFlags(out); });
}

void GameObject::collectComponents(std::vector<Component*>& out) {
  for (auto& c : m_components) out.push_back(c.get());
  for (auto& child : m_children) child->collectComponents(out);
}

void GameObject::refreshActivationTree() {
  refreshActivationOf([this](std::vector<Component*>& out) { collectComponents(out); });
}

// `collect` fills the list before `depth` rises, so it must not run callbacks itself. Nested calls
// from callbacks then take the next level and leave this list intact; from the seventeenth level
// on, the local `overflow` serves instead.
template <class Collect>
void GameObject::refreshActivationOf(Collect collect) {
  // Pooled objects are shown and hidden all through play: the lists are reused, one pair per
  // nesting level (an OnEnable may switch other objects), so that this does not allocate.
  struct Lists {
    std::vector<Component*> all;
    std::vector<Ref<Component>> refs;
  };
  static thread_local std::array<Lists, 16> levels;
  static thread_local size_t depth = 0;
  Lists overflow;
  Lists& lists = depth < levels.size() ? levels[depth] : overflow;
  lists.all.clear();
  collect(lists.all);
  ++depth;
  // Nothing can go away before the first callback runs: the components up to it are told
  // through plain pointers, and only those from it on are held by refs.
  size_t first = 0;
  for (; first < lists.all.size() && !lists.all[first]->activationPending(); ++first)
    lists.all[first]->refreshActivation();
  if (first < lists.all.size()) {
    // With five components of which the third is the first pending one, `first` is 2 and refs
    // cover the last three. A callback may destroy any of these, and its ref then yields null.
    lists.refs.assign(lists.all.begin() + static_cast<long>(first), lists.all.end());
    for (auto& ref : lists.refs)
      if (Component* c = ref.get()) c->refreshActivation();
    // Clearing drops the weak references but keeps the capacity for the next call.
    lists.refs.clear();
  }
  --depth;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  // Set before registration, because registerComponent reads the owner; activation comes last,
  // once the scene knows the component.
  raw->m_gameObject = this;
  m_components.push_back(std::move(component));
  m_scene->registerComponent(raw);
  raw->refreshActivation();
}

// Needs a holder, so it cannot be used on the hidden root. The caller receives ownership: unless
// the result is adopted again, the subtree dies with it.
std::unique_ptr<GameObject> GameObject::detachFromHolder() {
  auto& siblings = m_holder->m_children;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const auto& p) { return p.get() == this; });
  assert(it != siblings.end());
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  m_scene->structureChangedAt(*this);
  // The subtree keeps its own count; only the holders above lose it, and adoptChild adds it to the
  // new ones.
  if (m_watchedBelow) m_holder->countWatched(-static_cast<int>(m_watchedBelow));
  m_holder = nullptr;
  m_transform.m_parent = nullptr;
  return self;
}

void GameObject::countWatched(int delta) {
  for (GameObject* at = this; at; at = at->m_holder)
    at->m_watchedBelow = static_cast<unsigned>(static_cast<int>(at->m_watchedBelow) + delta);
}

// An index that is negative or past the end appends. The holder is set before the flags are
// recomputed, since they depend on it.
void GameObject::adoptChild(std::unique_ptr<GameObject> child, int index) {
  m_scene->structureChangedAt(*child);
  if (child->m_watchedBelow) countWatched(static_cast<int>(child->m_watchedBelow));
  child->m_holder = this;
  // Only the hidden root has no holder here, so children placed directly under it get no transform
  // parent.
  child->m_transform.m_parent = m_holder ? &m_transform : nullptr;
  child->m_transform.moved();
  child->updateHierarchyFlags();
  if (index < 0 || index > static_cast<int>(m_children.size())) {
    m_children.push_back(std::move(child));
  } else {
    m_children.insert(m_children.begin() + index, std::move(child));
  }
}

void GameObject::reparent(GameObject* newParent, bool worldPositionStays) {
  GameObject* newHolder = newParent ? newParent : &m_scene->rootHolder();
  if (newHolder == m_holder) return;
  assert(!newHolder->transform().IsChildOf(&m_transform) && "cannot parent an object under itself");
  // A kept position belongs to the parent it was kept under.
  m_transform.fetchKept();
  // The world pose is kept only when asked for: a pool parks objects at a local origin.
  Vector3 worldPos(0), worldScale(1);
  glm::quat worldRot(1, 0, 0, 0);
  if (worldPositionStays) {
    worldPos = m_transform.position();
    worldRot = m_transform.rotation();
    worldScale = m_transform.lossyScale();
  }
  const bool wasActive = activeInHierarchy();
  newHolder->adoptChild(detachFromHolder());
  if (worldPositionStays) {
    m_transform.setPosition(worldPos);
    m_transform.setRotation(worldRot);
    const Transform* p = m_transform.parent();
    const Vector3 parentScale = p ? p->lossyScale() : Vector3(1);
    // Scale is divided per axis: a world scale of 6 under a parent scale of 2 becomes a local 3.
    m_transform.setLocalScale(worldScale / parentScale);
  }
  // Flags below depend only on this one and their own switches, so if it stays, no component in
  // the subtree needs telling.
  if (wasActive != activeInHierarchy()) refreshActivationTree();
}

void GameObject::moveToSiblingIndex(int index) {
  GameObject* holder = m_holder;
  // Already there (a pooled object parked last, say): nothing moves, nothing to tell.
  const int last = static_cast<int>(holder->m_children.size()) - 1;
  if (holder->m_children[static_cast<size_t>(std::clamp(index, 0, last))].get() == this) return;
  auto self = detachFromHolder();
  // The index counts places after removal: moving A to 2 in A, B, C, D leaves B, C, D and gives B,
  // C, A, D.
  index = std::clamp(index, 0, static_cast<int>(holder->m_children.size()));
  holder->adoptChild(std::move(self), index);
}

// Only builds the tree and records each original with its copy in `map`. The copied components are
// neither registered nor activated yet; Instantiate does that once the tree is complete.
GameObject* GameObject::copyTree(const GameObject& original, GameObject* holder, CloneMap& map) {
  std::unique_ptr<GameObject> copy(new GameObject(holder->m_scene, original.name));
  GameObject* raw = copy.get();
  map.add(&original, raw);
  raw->tag = original.tag;
  raw->layer = original.layer;
  // Set before adoptChild, which computes the copy's hierarchy flag from it.
  raw->m_activeSelf = original.m_activeSelf;
  raw->m_transform.setLocalPosition(original.m_transform.localPosition());
  raw->m_transform.setLocalEulerAngles(original.m_transform.localEulerAngles());
  raw->m_transform.setLocalScale(original.m_transform.localScale());
  holder->adoptChild(std::move(copy));
  for (const auto& c : original.m_components) {
    if (c->m_destroyed) continue;
    std::unique_ptr<Component> cloned = c->clone();
    cloned->m_gameObject = raw;
    map.add(c.get(), cloned.get());
    raw->m_components.push_back(std::move(cloned));
  }
  for (const auto& child : original.m_children) copyTree(*child, raw, map);
  return raw;
}

GameObject* GameObject::Instantiate(const GameObject& original, Transform* parent) {
  Scene* scene = parent ? parent->gameObject()->m_scene : Scene::active();
  assert(scene && "no active scene");
  CloneMap map;
  GameObject* holder = parent ? parent->gameObject() : &scene->rootHolder();
  GameObject* copy = copyTree(original, holder, map);
  std::vector<Component*> all;
  copy->collectComponents(all);
  // References are remapped only now because a component may refer to an object copied after it.
  // Activation waits until every component is remapped and registered, so callbacks meet a
  // finished copy.
  for (Component* c : all) {
    c->remapReferences(map);
    scene->registerComponent(c);
  }
  copy->refreshActivationTree();
  return copy;
}

void GameObject::Destroy(GameObject* object) {
  if (object) object->m_scene->queueDestroy(object);
}

void GameObject::Destroy(Component* component) {
  // A component not attached to an object has no scene to queue it with, so it is ignored.
  if (component && component->m_gameObject)
    component->m_gameObject->m_scene->queueDestroy(component);
}

void GameObject::DestroyImmediate(GameObject* object) {
  if (object) object->m_scene->destroyNow(object);
}

namespace {
// Tests the descendants of `at`, not `at` itself. An inactive object hides its whole subtree, so
// checking activeSelf on the way down is enough.
GameObject* findFirst(GameObject& at, const std::function<bool(const GameObject&)>& match) {
  for (const auto& child : at.children()) {
    if (!child->activeSelf()) continue;
    if (match(*child)) return child.get();
    if (GameObject* found = findFirst(*child, match)) return found;
  }
  return nullptr;
}
}  // namespace

// An object queued by Destroy can still be found until the queue is flushed, as the search does
// not look at that flag.
GameObject* GameObject::Find(std::string_view name) {
  Scene* scene = Scene::active();
  if (!scene) return nullptr;
  return findFirst(scene->rootHolder(), [name](const GameObject& o) { return o.name == name; });
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  Scene* scene = Scene::active();
  if (!scene) return nullptr;
  return findFirst(scene->rootHolder(), [tag](const GameObject& o) { return o.tag == tag; });
}
