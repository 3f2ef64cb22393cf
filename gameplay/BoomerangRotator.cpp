/*
 * Spins its object around its forward axis while the game runs, on even frames only. The sense is
 * drawn in Start and again whenever the parent ball's vMoveDir differs from the one remembered.
 */
#include "gameplay/BoomerangRotator.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "gameplay/ButtleItemCon.h"
#include "gameplay/GameContrl.h"

void BoomerangRotator::Start() {
  PickAxis();
}

void BoomerangRotator::PickAxis() {
  const Vector3 forward = transform().forward();
  vAxis = Random::Range(0, 2) == 0 ? forward : -forward;
}

void BoomerangRotator::Update() {
  if (const ButtleItemCon* ball = gameObject()->GetComponentInParent<ButtleItemCon>()) {
    if (ball->vMoveDir != m_lastDir) {
      m_lastDir = ball->vMoveDir;
      PickAxis();
    }
  }
  const bool playing = GameContrl::inst && GameContrl::inst->nStartGame == 1;
  if (Time::frameCount() % 2 != 0 || !playing) return;
  // Multiplying from the left applies the turn after the present rotation.
  const glm::quat turn = glm::angleAxis(fSpeed * Time::deltaTime() * mathf::kDeg2Rad, vAxis);
  transform().setRotation(turn * transform().rotation());
}
