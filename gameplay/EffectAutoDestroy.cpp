/*
 * Plays one effect, as particles or as a beam, and ends it after a set time. OnPlay stores the end
 * time, Update watches for it, and TickDelay then gives the object back to the pools or destroys
 * it. PlayPooled joins the steps for callers that want a pooled effect by name.
 */
#include "gameplay/EffectAutoDestroy.h"

#include "engine/render/Animator.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "gameplay/ItemPoolCon.h"

void EffectAutoDestroy::Awake() {
  pay = gameObject()->GetComponent<ParticleSystem>();
  LineRen = gameObject()->GetComponent<LineRenderer>();
  ani = gameObject()->GetComponent<Animator>();
}

void EffectAutoDestroy::OnPlay(int nType, float _fTime, Vector3 vposition, Vector3 vscale,
                               Color color, bool isOpen, int nFlag) {
  // An end time, not a countdown: started at 12 for 1.5 seconds, the effect ends at 13.5.
  fTime = Time::time() + _fTime;
  poolIsOpen = isOpen;
  transform().setLocalPosition(vposition);
  transform().setLocalScale(vscale);
  gameObject()->SetActive(true);
  if (nType == 1) {
    if (LineRenderer* line = LineRen.get()) {
      if (nFlag == 1) {
        line->setPositionCount(2);
        // Only x comes from the given position; the ends in z are fixed, so the beam's length is
        // the same wherever it plays.
        line->SetPosition(0, Vector3(vposition.x, 1, -22));
        line->SetPosition(1, Vector3(vposition.x, 1, 24));
      } else if (nFlag == 0) {
        line->setPositionCount(2);
        line->SetPosition(0, Vector3(-17, 1, vposition.z));
        line->SetPosition(1, Vector3(17, 1, vposition.z));
      }
    }
    if (Animator* animator = ani.get()) animator->SetInteger("VectorBombLightingAni", 1);
  } else if (nType == 0) {
    if (ParticleSystem* particles = pay.get()) {
      if (nFlag == 0 || nFlag == 1) particles->main.startColor = color;
      particles->Play();
    }
  }
}

void EffectAutoDestroy::Update() {
  if (fTime != 0 && Time::time() >= fTime) {
    // Zero marks the effect as stopped, so TickDelay runs once for each OnPlay.
    fTime = 0;
    TickDelay();
  }
}

void EffectAutoDestroy::TickDelay() {
  if (poolIsOpen && ItemPoolCon::inst) {
    // The object goes back under its own name, so that name must not change while it plays.
    ItemPoolCon::inst->OnCallBackEffectObj(gameObject()->name, gameObject());
  } else {
    GameObject::Destroy(gameObject());
  }
}

EffectAutoDestroy* EffectAutoDestroy::PlayPooled(const std::string& name, int nType, float seconds,
                                                 Vector3 position, Color color, int nFlag) {
  // Null also when there are no pools or the object has no EffectAutoDestroy, so callers must
  // check the result.
  if (!ItemPoolCon::inst) return nullptr;
  GameObject* object = ItemPoolCon::inst->GetEffectObj(name);
  EffectAutoDestroy* effect = object ? object->GetComponent<EffectAutoDestroy>() : nullptr;
  if (!effect) return nullptr;
  effect->OnPlay(nType, seconds, position, Vector3(1), color, true, nFlag);
  return effect;
}
