/*
 * Polls a playing source every 0.1 s and returns its object to the pool once it stops or its time
 * runs out.
 */
#include "audio/SoundAutoDestroy.h"

#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"
#include "gameplay/CEffectPools.h"

void SoundAutoDestroy::Start() {
  m_started = true;
  begin();
}

void SoundAutoDestroy::OnEnable() {
  // Enabled again before it removed itself: wait for the new play.
  if (m_started) begin();
}

void SoundAutoDestroy::begin() {
  m_returned = false;
  m_deadline = Time::time() + maxDelayTime;
  InvokeRepeating("check", autoDestructCheckInterval, autoDestructCheckInterval,
                  [this] { check(); });
}

void SoundAutoDestroy::check() {
  if (m_returned) return;
  // A missing source counts as finished, so its object goes back at the first check.
  const bool stopped = !source || !source->isPlaying();
  if (!stopped && Time::time() < m_deadline) return;
  m_returned = true;
  CancelInvoke("check");
  GameObject* object = gameObject();
  if (CEffectPools::Instance)
    CEffectPools::Instance->PutInPools(GID, object);
  else
    object->SetActive(false);
  // Removes only this component; the object itself stays for reuse.
  GameObject::Destroy(this);
}
