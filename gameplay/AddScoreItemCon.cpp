/*
 * Flies a score spark along a curve to its target, reports its count to the HUD on landing and
 * gives the spark back half a second later. oStartEffect sets up the flight; Update carries it
 * through two phases, marked by bStartOpen and then by a nonzero m_fHandBackAt.
 */
#include "gameplay/AddScoreItemCon.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/time/Time.h"
#include "hud/gameBodyUI.h"

namespace {

// Spherical interpolation of two position vectors about the origin, lengths blended linearly.
Vector3 slerp(Vector3 a, Vector3 b, float t) {
  t = mathf::clamp01(t);
  const float la = glm::length(a), lb = glm::length(b);
  // A vector of almost no length has no direction to turn, so the blend is a straight line.
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  const Vector3 ua = a / la, ub = b / lb;
  const float cosine = std::clamp(glm::dot(ua, ub), -1.0f, 1.0f);
  const float angle = std::acos(cosine);
  Vector3 direction;
  // For nearly equal directions sin(angle) approaches zero, so the division below is avoided.
  if (angle < 1e-4f) {
    direction = glm::normalize(ua + (ub - ua) * t);
  } else {
    direction = (std::sin((1 - t) * angle) * ua + std::sin(t * angle) * ub) / std::sin(angle);
  }
  // Halfway from (2, 0, 0) to (0, 4, 0) the direction is (0.71, 0.71, 0) and the length 3, giving
  // about (2.12, 2.12, 0).
  return direction * (la + (lb - la) * t);
}

template <class T>
T* childComponent(GameObject* root, std::string_view name) {
  Transform* child = root->transform().Find(name);
  return child ? child->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void AddScoreItemCon::LookUpParts() {
  if (mbool) return;
  mbool = true;
  exppart = childComponent<ParticleSystem>(gameObject(), "explosion");
  ballmesh = childComponent<ParticleSystem>(gameObject(), "Ball");
  Trailmesh = childComponent<TrailRenderer>(gameObject(), "Trail");
}

void AddScoreItemCon::oStartEffect(Vector3 _vEndPos, int nDelButtleNum, Color cColor) {
  LookUpParts();
  vStartPos = transform().localPosition();
  vEndPos = _vEndPos;
  movetime = 0.3f;
  dur = 0;
  m_nDelButtleNum = nDelButtleNum;
  cButtleScoreColor = cColor;
  // A draw of 0 gives -0.2, 20 gives 0 and 40 gives 0.2.
  addx = static_cast<float>(Random::Range(0, 41) - 20) * 0.01f;
  for (ParticleSystem* particles : {exppart.get(), ballmesh.get()}) {
    if (!particles) continue;
    particles->main.startColor = cColor;
    particles->Play();
  }
  if (TrailRenderer* trail = Trailmesh.get()) {
    trail->startColor = cColor;
    trail->endColor = cColor;
  }
  m_fHandBackAt = 0;
  bStartOpen = true;
}

void AddScoreItemCon::Update() {
  if (bStartOpen) {
    dur += Time::deltaTime();
    // Moving the start bends the path sideways; its weight fades as the flight ends, so the spark
    // still lands on vEndPos.
    vStartPos.x += addx;
    transform().setLocalPosition(slerp(vStartPos, vEndPos, dur / movetime));
    if (dur < movetime) return;
    transform().setLocalPosition(vEndPos);
    dur = 0;
    bStartOpen = false;
    if (gameBodyUI::inst) gameBodyUI::inst->AddSorceNum(m_nDelButtleNum, cButtleScoreColor);
    m_fHandBackAt = Time::time() + 0.5f;
  } else if (m_fHandBackAt != 0 && Time::time() >= m_fHandBackAt) {
    HandBack();
  }
}

void AddScoreItemCon::StopEffect() {
  // The count is added only where Update lands the spark, so stopping it in flight scores nothing.
  bStartOpen = false;
  HandBack();
}

void AddScoreItemCon::HandBack() {
  m_fHandBackAt = 0;
  if (ParticleSystem* ball = ballmesh.get(); ball && ball->isPlaying()) ball->Stop();
  gameObject()->SetActive(false);
  vStartPos = vEndPos = Vector3(0);
  m_nDelButtleNum = 0;
  addx = 0;
  dur = 0;
  if (gameBodyUI::inst) gameBodyUI::inst->AddScoreItemObj(gameObject());
}
