#pragma once
// Pools of any other pooled object (sounds and the like), keyed by the template they copy.
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "gameplay/CObjectPool.h"

class CEffectPools : public Behaviour<CEffectPools> {
 public:
  static inline CEffectPools* Instance = nullptr;

  bool isOpen = true;  // returned objects stay for reuse
  std::unordered_map<std::intptr_t, CObjectPool> dictPools;

  void Awake() override { Instance = this; }
  void OnDestroy() override;

  /// Identity of a template: stable for the template's lifetime.
  static std::intptr_t templateId(const GameObject& obj);

  /// An idle copy of `obj` placed at the pose and activated, or a new copy there.
  GameObject* TakeOrCreate(const GameObject& obj, Vector3 position, glm::quat rotation);
  GameObject* TakeOrCreate(const GameObject& obj) {
    return TakeOrCreate(obj, Vector3(1, 1, 1), glm::quat(1, 0, 0, 0));
  }
  /// Keeps `object` idle under the template identity `GID` and deactivates it.
  void PutInPools(std::intptr_t GID, GameObject* object);
};
