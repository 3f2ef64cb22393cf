// The overlay's effects: the speed-up icon, ball skin 12's row clearing, the time stop, the
// restored top display, the aiming guide, and the reset between levels.
#include "boot/Language.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "hud/StarEffect.h"
#include "hud/gameBodyUI.h"
#include "lobby/UIWindow.h"
#include "util/Fun.h"

namespace {
// Turns `object` about its z axis by `degreesPerSecond` for `seconds`.
Tween spin(GameObject* object, float degreesPerSecond, float seconds) {
  // Held by reference and tested on every step, because the object may go away before the tween
  // ends.
  Ref<GameObject> target = object;
  const float start = Time::time();
  // The tweened value is ignored: the tween only supplies the steps and the duration. The angle
  // comes from the time passed, so at 200 degrees per second it is 100 after half a second,
  // whatever the frame rate.
  return Tween::To<float>([] { return 0.0f; },
                          [target, start, degreesPerSecond](float) {
                            if (!target) return;
                            Vector3 e = target->transform().localEulerAngles();
                            e.z = degreesPerSecond * (Time::time() - start);
                            target->transform().setLocalEulerAngles(e);
                          },
                          1.0f, seconds)
      .SetEase(Ease::Linear)
      .SetTarget(object);
}
}  // namespace

// White, fading out over 0.5 s twice, then hidden.
void gameBodyUI::onShowAddSpeedEffect() {
  Image* icon = addspeedIcon.get();
  if (!icon) return;
  // A fade still running from an earlier call would write the same alpha and hide the icon too
  // early.
  m_speedTween.Kill();
  icon->gameObject()->SetActive(true);
  icon->color = Color::white();
  const auto fade = [this](float a) {
    if (addspeedIcon) addspeedIcon->color.a = a;
  };
  m_speedTween = Tween::To<float>([] { return 1.0f; }, fade, 0.0f, 0.5f)
                     .SetEase(Ease::Linear)
                     .SetLoops(2)
                     .SetTarget(icon->gameObject())
                     .OnComplete([this] {
                       if (addspeedIcon) addspeedIcon->gameObject()->SetActive(false);
                     });
}

// Starts the row-clearing effect and returns true only if it did. The icon pops in for 0.2 s, the
// background spins for 2 s, and then OnDelEndColumn does the clearing. The flag set here lasts
// until SetData, which limits the effect to once a level. Objects are checked before the flag is
// set, so a failed start doesn't use up that one chance.
bool gameBodyUI::PlayHlszyEffect(int nUseButtleType) {
  if (nUseButtleType != 12 || isHlszyEffect || !oHlszy || !oHlszyIcon || !oHlszyBg) return false;
  isHlszyEffect = true;
  oHlszy->SetActive(true);
  oHlszyBg->SetActive(false);
  oHlszyIcon->SetActive(true);
  oHlszyIcon->transform().setLocalScale(Vector3(0));
  UIWindow::PlayUiSound("Horus");
  m_hlszyTween = Tween::Scale(oHlszyIcon->transform(), Vector3(1), 0.2f).OnComplete([this] {
    if (!oHlszyBg) return;
    oHlszyBg->SetActive(true);
    // The spin takes over the same handle, so ClearGameBody's single Kill reaches whichever stage
    // is running.
    m_hlszyTween = spin(oHlszyBg.get(), 200, 2).OnComplete([this] {
      for (GameObject* part : {oHlszy.get(), oHlszyBg.get(), oHlszyIcon.get()})
        if (part) part->SetActive(false);
      if (GameContrl::inst) GameContrl::inst->OnDelEndColumn();
    });
  });
  return true;
}

void gameBodyUI::PlayTsEffect() {
  UIWindow::PlayUiSound("Time_Pause");
  if (!oTsEffect || !oTsBg) return;
  m_tsTween.Kill();
  oTsEffect->SetActive(true);
  oTsBg->color = Color::white();
  GameObject* bg = oTsBg->gameObject();
  m_tsTween = spin(bg, 300, 2);
  // The fade waits 1 s and lasts 1 s, so it ends together with the 2 s spin, and its end hides the
  // effect.
  Tween::To<float>([] { return 1.0f; },
                   [this](float a) {
                     if (oTsBg) oTsBg->color.a = a;
                   },
                   0.0f, 1.0f)
      .SetDelay(1)
      .SetEase(Ease::Linear)
      .SetTarget(bg)
      .OnComplete([this] {
        if (oTsEffect) oTsEffect->SetActive(false);
      });
}

void gameBodyUI::ChangeStarUi() {
  // Reverses what CheckOpenRewardMsg did for a rainbow level: the score returns and the banner
  // goes.
  if (oTopUi) oTopUi->SetActive(true);
  PlaceBanner(false, 0);
}

void gameBodyUI::ClearGameBody() {
  OnCloseResultUI();
  m_speedTween.Kill();
  if (addspeedIcon) addspeedIcon->gameObject()->SetActive(false);
  m_popUntil = 0;
  // With m_popUntil at 0, Update no longer touches the scale, so a pop cut short would leave the
  // number enlarged.
  if (tSorceNum) tSorceNum->transform().setLocalScale(Vector3(1));
  // Ends a rainbow intro still under way, which would otherwise go on to set nStartGame to 1 after
  // the reset.
  StopAllCoroutines();
  if (oStarListObj)
    for (StarEffect* star : oStarListObj->GetComponentsInChildren<StarEffect>(true))
      star->OnStopEffect(1);
  OnCloseGuideEvent();
  m_hlszyTween.Kill();
  m_tsTween.Kill();
  for (GameObject* part : {oHlszy.get(), oTsEffect.get()})
    if (part) part->SetActive(false);
  m_revivePulse = false;
  // Delayed calls would otherwise fire into the next level.
  CancelInvoke("DealyShowResultBut");
  CancelInvoke("CheckToDayStarEffect");
  CancelInvoke("OpenGuideWin");
}

void gameBodyUI::OnShowHandAim() {
  if (tGuide) {
    tGuide->text = Language::GetLang(1011);
    tGuide->color = Fun::StrToColor("ffffff", 1);
  }
  if (oGuide) oGuide->SetActive(true);
  // Both ends are set anew because StepGuide swaps them after every pass. The sweep spans 62
  // degrees to either side of 360, and the hand starts on the matching side at its present height.
  fStart = 298;
  fEnd = 422;
  fEffDur = 0;
  if (oGuideHand) {
    const float y = oGuideHand->transform().localPosition().y;
    vStartHand = Vector3(-465, y, 0);
    vEndHand = Vector3(465, y, 0);
    oGuideHand->transform().setLocalPosition(vStartHand);
  }
  fAimWaitTime = 0;
  nGuide = 1;
}

void gameBodyUI::OnCloseGuideEvent() {
  // Callers needn't know whether the guide is on; with it off, the aim line is left alone.
  if (nGuide <= 0) return;
  nGuide = 0;
  fAimWaitTime = 0;
  if (oGuide) oGuide->SetActive(false);
  if (GameContrl::inst) GameContrl::inst->SetAimActive(false);
}

void gameBodyUI::StepGuide() {
  GameContrl* game = GameContrl::inst;
  // Holding on the recommended angle. fEffDur doesn't advance here, so the sweep resumes where it
  // stopped.
  if (nGuide == 2) {
    if (Time::time() >= fAimWaitTime) {
      nGuide = 1;
      if (tGuide) {
        tGuide->text = Language::GetLang(1011);
        tGuide->color = Fun::StrToColor("ffffff", 1);
      }
    }
    return;
  }
  fEffDur += Time::deltaTime();
  const float k = std::min(1.0f, fEffDur / fEffMoveTime);
  // A pass takes 2 s. At 0.5 s, k is 0.25 and the angle 298 + 124 * 0.25 = 329; at 1.5 s it is
  // 391, which wraps to 31 below, and the wrapped value is what the level's range is compared
  // with.
  float angle = fStart + (fEnd - fStart) * k;
  if (oGuideHand)
    oGuideHand->transform().setLocalPosition(vStartHand + (vEndHand - vStartHand) * k);
  if (angle > 360) angle -= 360;
  const std::vector<float>* range = mapBaseXmlDict ? &mapBaseXmlDict->szAimAngle : nullptr;
  // One hold per pass: fAimWaitTime stays nonzero after the hold ends, so the angles still inside
  // the range don't trigger it again. The end of the pass clears it.
  if (fAimWaitTime == 0 && range && range->size() >= 2 && angle >= (*range)[0] &&
      angle <= (*range)[1]) {
    nGuide = 2;
    fAimWaitTime = Time::time() + 3;
    if (tGuide) {
      tGuide->text = Language::GetLang(7004);
      tGuide->color = Fun::StrToColor("00FF00", 1);
    }
    if (game) game->SetAimLine(angle, nGuide);
    return;
  }
  if (game) game->SetAimLine(angle, nGuide);
  if (fEffDur < fEffMoveTime) return;
  fEffDur = 0;
  fAimWaitTime = 0;
  std::swap(fStart, fEnd);
  // The hand is set on the far end before the swap, which then makes that end the start of the way
  // back.
  if (oGuideHand) oGuideHand->transform().setLocalPosition(vEndHand);
  std::swap(vStartHand, vEndHand);
}
