#pragma once
// Liveness tracking for scene objects and components: a Ref knows when what it points at is gone.
#include <atomic>
#include <memory>

/// Base of everything that lives in a scene. Destruction expires every Ref to it.
class Object {
 public:
  Object() = default;
  /// Copies get a life of their own: refs to the original never point at a copy.
  Object(const Object&) : m_life(std::make_shared<char>(0)) {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { s_destroyed.fetch_add(1, std::memory_order_relaxed); }

  std::weak_ptr<char> lifeToken() const { return m_life; }
  /// Objects destroyed so far: while it stays the same, every Ref that was alive still is.
  static unsigned long long destroyedCount() { return s_destroyed.load(std::memory_order_relaxed); }

 private:
  static inline std::atomic<unsigned long long> s_destroyed{0};
  std::shared_ptr<char> m_life = std::make_shared<char>(0);
};

/// A checked pointer to an Object: get() is null once the object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : m_ptr(object) {
    if (object) m_life = object->lifeToken();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return (m_ptr && !m_life.expired()) ? m_ptr : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { *this = Ref(); }

 private:
  T* m_ptr = nullptr;
  std::weak_ptr<char> m_life;
};

/// What a Ref pointed at when it was last looked at: while nothing is destroyed, a Ref alive
/// then is alive still, so a hot path asks the Ref's weak pointer only after a destruction.
/// forget() after the Ref is assigned.
template <class T>
class SeenRef {
 public:
  T* get(const Ref<T>& ref) {
    const unsigned long long destroyed = Object::destroyedCount();
    if (destroyed != m_seenAt) {
      m_object = ref.get();
      m_seenAt = destroyed;
    }
    return m_object;
  }
  void forget() { m_seenAt = ~0ull; }

 private:
  T* m_object = nullptr;
  unsigned long long m_seenAt = ~0ull;
};
