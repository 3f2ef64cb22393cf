/*
 * Keeps idle copies of templates, one pool for each template address, and hands out the oldest
 * idle copy before cloning a new one. An object must come back under the identity templateId gave
 * for its template, or later requests won't find it.
 */
#include "gameplay/CEffectPools.h"

#include <cstdint>

void CEffectPools::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

std::intptr_t CEffectPools::templateId(const GameObject& obj) {
  // Objects never move in memory while alive, so the address is a fine identity.
  return reinterpret_cast<std::intptr_t>(&obj);
}

GameObject* CEffectPools::TakeOrCreate(const GameObject& obj, Vector3 position,
                                       glm::quat rotation) {
  auto it = dictPools.find(templateId(obj));
  if (it != dictPools.end()) {
    if (GameObject* idle = it->second.getOne()) {
      idle->transform().setPosition(position);
      idle->transform().setRotation(rotation);
      idle->SetActive(true);
      return idle;
    }
  }
  GameObject* copy = GameObject::Instantiate(obj, nullptr);
  copy->transform().setPosition(position);
  copy->transform().setRotation(rotation);
  return copy;
}

void CEffectPools::PutInPools(std::intptr_t GID, GameObject* object) {
  if (!object) return;
  // The first return under a GID creates its pool; try_emplace leaves an existing one untouched.
  dictPools.try_emplace(GID, GID).first->second.PutOne(object);
  object->SetActive(false);
}
