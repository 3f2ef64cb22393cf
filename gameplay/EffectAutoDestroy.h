#pragma once
// A pooled visual effect that plays for a set time and then returns itself to the pools.
#include "engine/core/GameObject.h"

class ParticleSystem;
class LineRenderer;
class Animator;

class EffectAutoDestroy : public Behaviour<EffectAutoDestroy> {
 public:
  float fTime = 0;         // engine time at which the effect ends; 0 = not running
  bool poolIsOpen = true;  // return to the pool rather than destroy
  Ref<ParticleSystem> pay;
  Ref<LineRenderer> LineRen;
  Ref<Animator> ani;

  void Awake() override;
  void Update() override;

  /// nType 0 plays particles (nFlag 0/1 tint them with `color`, 2 keeps the template's);
  /// nType 1 draws a beam (nFlag 1 vertical through x, 0 horizontal through z).
  void OnPlay(int nType, float _fTime, Vector3 vposition, Vector3 vscale, Color color, bool isOpen,
              int nFlag);
  void TickDelay();

  bool running() const { return fTime != 0; }

  /// Takes the effect `name` from the board's pools and plays it; null when it is missing.
  static EffectAutoDestroy* PlayPooled(const std::string& name, int nType, float seconds,
                                       Vector3 position, Color color, int nFlag);
};
