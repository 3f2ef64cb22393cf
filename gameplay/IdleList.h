#pragma once
// First-in first-out list of idle pooled objects. Taking the oldest entry is constant time and,
// once the list has grown to its working size, neither taking nor returning allocates.
#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"

class IdleList {
 public:
  bool empty() const { return m_head == m_items.size(); }
  size_t size() const { return m_items.size() - m_head; }

  /// Appends at the end.
  void push(GameObject* object) {
    compact();
    m_items.emplace_back(object);
  }
  /// Removes and returns the oldest live entry; null when none is left.
  GameObject* popOldest() {
    while (!empty()) {
      GameObject* object = m_items[m_head].get();
      m_items[m_head++].reset();
      if (object) return object;
    }
    return nullptr;
  }
  bool contains(const GameObject* object) const {
    for (size_t i = m_head; i < m_items.size(); ++i)
      if (m_items[i].get() == object) return true;
    return false;
  }

 private:
  // Drops the taken prefix in place, keeping the buffer.
  void compact() {
    if (m_head == 0) return;
    if (empty()) {
      m_items.clear();
      m_head = 0;
    } else if (m_head * 2 >= m_items.size()) {
      m_items.erase(m_items.begin(), m_items.begin() + static_cast<long>(m_head));
      m_head = 0;
    }
  }

  std::vector<Ref<GameObject>> m_items;
  size_t m_head = 0;
};
