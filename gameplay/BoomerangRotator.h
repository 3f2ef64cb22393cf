#pragma once
// The spinning part of some ball skins: turns about its own position around its forward axis,
// one way or the other, chosen again whenever its ball changes direction.
#include "engine/core/GameObject.h"

class ButtleItemCon;

class BoomerangRotator : public Behaviour<BoomerangRotator> {
 public:
  float fSpeed = 500;  // degrees per second
  Vector3 vAxis{0, 0, 1};

  void Start() override;
  void Update() override;

 private:
  void PickAxis();
  Vector3 m_lastDir{0, 0, 0};
};
