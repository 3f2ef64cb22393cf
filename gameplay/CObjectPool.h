#pragma once
// Idle copies of one template, oldest first.
#include <cstdint>

#include "gameplay/IdleList.h"

class CObjectPool {
 public:
  explicit CObjectPool(std::intptr_t gid) : GID(gid) {}

  std::intptr_t GID;  // identity of the template the objects were made from

  /// The oldest idle object, or null.
  GameObject* getOne() { return m_idle.popOldest(); }
  void PutOne(GameObject* object) { m_idle.push(object); }
  size_t size() const { return m_idle.size(); }

 private:
  IdleList m_idle;
};
