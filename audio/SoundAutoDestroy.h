#pragma once
// Gives a played sound object back to the template pools once it has finished (3 s at most).
#include <cstdint>

#include "engine/core/GameObject.h"

class AudioSource;

class SoundAutoDestroy : public Behaviour<SoundAutoDestroy> {
 public:
  static constexpr float maxDelayTime = 3.0f;
  static constexpr float autoDestructCheckInterval = 0.1f;

  /// Identity of the template the object was made from (its pool).
  std::intptr_t GID = 0;
  /// The source whose end is waited for (on the same object).
  AudioSource* source = nullptr;

  void Start() override;
  void OnEnable() override;

 private:
  void begin();
  void check();

  float m_deadline = 0;
  bool m_started = false;
  bool m_returned = false;
};
