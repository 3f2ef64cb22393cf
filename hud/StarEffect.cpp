/*
 * Lights a star by animating a temporary lit copy onto it and swapping the star's own picture when
 * the copy arrives. AddStarLevel and OnPlayEffect set up the copy and the mode, Update moves it
 * frame by frame, and Arrive destroys it and shows the sparkle for a second. Both starts go
 * through MakeCopy, which first stops a running animation, so a star has one copy at most.
 */
#include "hud/StarEffect.h"

#include <algorithm>

#include "engine/platform/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameContrl.h"
#include "hud/gameBodyUI.h"
#include "util/Fun.h"

namespace {
const char* const kLit = "UI/image/gameui/xxing";
const char* const kUnlit = "UI/image/gameui/xxing1";
constexpr float kTurnPerFrame = 8;
}  // namespace

void StarEffect::Awake() {
  if (!bgimg) bgimg = gameObject()->GetComponent<Image>();
}

void StarEffect::remapReferences(const CloneMap& map) {
  map.remap(bgimg);
  map.remap(RatingFx);
}

void StarEffect::SetLit(bool lit) {
  if (bgimg) bgimg->sprite = Fun::GetSprite(lit ? kLit : kUnlit);
}

GameObject* StarEffect::MakeCopy(GameObject* parent) {
  OnStopEffect(0);
  GameObject* copy = GameObject::Create("StarCopy", &parent->transform());
  RectTransform::Of(copy)->sizeDelta = RectTransform::Of(gameObject())->sizeDelta;
  auto* image = copy->AddComponent<Image>();
  image->sprite = Fun::GetSprite(kLit);
  // The copy must not catch taps meant for what lies under it.
  image->raycastTarget = false;
  oCreate = copy;
  if (RatingFx) RatingFx->SetActive(false);
  dur = 0;
  return copy;
}

void StarEffect::AddStarLevel() {
  // A lit star ignores further calls until OnStopEffect(1) clears the flag.
  if (isStar) return;
  isStar = true;
  GameObject* parent = gameObject()->parentObject();
  GameObject* copy = MakeCopy(parent ? parent : gameObject());
  copy->transform().setPosition(transform().position());
  copy->transform().setLocalScale(Vector3(3));
  fDelayTime = 0;
  m_mode = Mode::Shrink;
  wakeHooks(kUpdate);
}

void StarEffect::OnPlayEffect(GameObject* parent, float delay) {
  GameObject* copy = MakeCopy(parent);
  m_from = parent->transform().position();
  copy->transform().setPosition(m_from);
  // Scale zero hides the copy while the delay runs; the first animated frame sets it near 3.
  copy->transform().setLocalScale(Vector3(0));
  fDelayTime = delay;
  addx = Random::Range(-40.0f, 40.0f);
  m_mode = Mode::Fly;
  wakeHooks(kUpdate);
}

void StarEffect::Update() {
  // Only an animation needs frames; starting one wakes the star.
  if (m_mode == Mode::None) {
    sleepHooks(kUpdate);
    return;
  }
  GameObject* copy = oCreate.get();
  if (!copy) return;
  // The bar's stars wait while play is held (a window over the level).
  if (m_mode == Mode::Shrink && !(GameContrl::inst && GameContrl::inst->nStartGame == 1)) return;
  if (fDelayTime > 0) {
    fDelayTime -= Time::deltaTime();
    return;
  }
  dur += Time::deltaTime();
  // With movetime 0.5 and 0.25 seconds gone, k is 0.5 and the scale below is 2; the clamp makes
  // the last frame land exactly on 1.
  const float k = std::min(1.0f, dur / movetime);
  Vector3 e = copy->transform().localEulerAngles();
  e.z += kTurnPerFrame;
  copy->transform().setLocalEulerAngles(e);
  copy->transform().setLocalScale(Vector3(3 + (1 - 3) * k));
  if (m_mode == Mode::Fly) {
    // The start drifts sideways every frame, which bends the path.
    m_from.x += addx * Time::deltaTime();
    const Vector3 to = transform().position();
    // At k = 1 the start cancels out, so the copy ends on the star however far the start has
    // drifted.
    copy->transform().setPosition(m_from + (to - m_from) * k);
  }
  if (k >= 1) Arrive();
}

void StarEffect::Arrive() {
  const bool flew = m_mode == Mode::Fly;
  m_mode = Mode::None;
  SetLit(true);
  if (GameObject* copy = oCreate.get()) GameObject::Destroy(copy);
  oCreate.reset();
  if (RatingFx) {
    RatingFx->SetActive(true);
    // Stopping an earlier animation may have left a HideFx pending, which would cut this sparkle
    // short.
    CancelInvoke("HideFx");
    Invoke("HideFx", 1, [this] {
      if (RatingFx) RatingFx->SetActive(false);
    });
  }
  if (flew && gameBodyUI::inst) gameBodyUI::inst->PlayAddStarEffect();
}

void StarEffect::OnStopEffect(int nType) {
  m_mode = Mode::None;
  if (GameObject* copy = oCreate.get()) GameObject::Destroy(copy);
  oCreate.reset();
  if (RatingFx && RatingFx->activeSelf()) {
    CancelInvoke("HideFx");
    Invoke("HideFx", 1, [this] {
      if (RatingFx) RatingFx->SetActive(false);
    });
  }
  if (nType == 1) isStar = false;
}
