#pragma once
// Enabled components of one kind (renderers, sound sources), so the frame's renderer and the
// modules need not walk the whole object tree.
#include <vector>

#include "engine/core/Component.h"

/// Components add themselves in OnEnable and leave in OnDisable (the last one takes the place
/// of the one leaving: order is not stable). Each keeps its place, so leaving costs the same
/// however many are enlisted: a volley's balls come and go by the thousand.
template <class T>
class RenderRegistry {
 public:
  /// Transient: the list changes when renderers are enabled or disabled.
  static const std::vector<T*>& all() { return list(); }
  static void add(T* item) {
    auto& items = list();
    item->m_kindSlot = static_cast<unsigned>(items.size());
    items.push_back(item);
  }
  static void remove(T* item) {
    auto& items = list();
    const size_t slot = item->m_kindSlot;
    if (slot >= items.size() || items[slot] != item) return;
    item->m_kindSlot = Component::kNoSlot;
    items[slot] = items.back();
    items[slot]->m_kindSlot = static_cast<unsigned>(slot);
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
