#pragma once
// Enabled components of one kind (renderers, sound sources), so the frame's renderer and the
// modules need not walk the whole object tree.
#include <algorithm>
#include <vector>

/// Components add themselves in OnEnable and leave in OnDisable. Order is not stable.
template <class T>
class RenderRegistry {
 public:
  /// Transient: the list changes when renderers are enabled or disabled.
  static const std::vector<T*>& all() { return list(); }
  static void add(T* item) { list().push_back(item); }
  static void remove(T* item) {
    auto& items = list();
    // From the back: what leaves soonest (a pooled ball, an effect) came in last.
    auto it = std::find(items.rbegin(), items.rend(), item);
    if (it == items.rend()) return;
    *it = items.back();
    items.pop_back();
  }

 private:
  static std::vector<T*>& list() {
    static std::vector<T*> items;
    return items;
  }
};

/// Base for renderers that enlist themselves while enabled.
template <class Derived, class Base>
class Registered : public Base {
 public:
  void OnEnable() override { RenderRegistry<Derived>::add(static_cast<Derived*>(this)); }
  void OnDisable() override { RenderRegistry<Derived>::remove(static_cast<Derived*>(this)); }
};
