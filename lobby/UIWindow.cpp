/*
 * Scales a window's body between nothing and full size and tracks whether the window is idle,
 * opening or closing. OpenWindow and CloseWindow each start one tween whose completion calls
 * Finish, which returns the state to idle and runs the matching callback. ShowAtOnce and
 * HideAtOnce bypass both the tween and the callbacks. Enabling and disabling report to the window
 * root.
 */
#include "lobby/UIWindow.h"

#include "audio/CPlayerSound.h"
#include "boot/gameRoot.h"
#include "engine/platform/Screen.h"
#include "lobby/UICanvasCon.h"
#include "profile/NetLiving.h"

// Only the settings are copied; the animation state, the tween and the callbacks start at their
// defaults.
UIWindow::UIWindow(const UIWindow& other)
    : Behaviour(other),
      oBody(other.oBody),
      vEndScale(other.vEndScale),
      movetime(other.movetime),
      bOpenSound(other.bOpenSound),
      bFitWideScreen(other.bFitWideScreen) {}

GameObject* UIWindow::body() {
  return oBody ? oBody.get() : gameObject();
}

// A 1536 x 2048 screen has ratio 0.75 and gives 0.85, 1080 x 1920 has 0.56 and gives 1; a zero
// height counts as ratio 0, so 1.
Vector3 UIWindow::EndScale(bool fitWideScreen) {
  const float ratio = Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 0;
  return Vector3(fitWideScreen && ratio >= 0.7f ? 0.85f : 1.0f);
}

void UIWindow::PlayUiSound(const std::string& name) {
  if (gameRoot::inst && gameRoot::inst->HeroPlayer && gameRoot::inst->HeroPlayer->playerSound)
    gameRoot::inst->HeroPlayer->playerSound->playSound(name, -1, 0);
}

void UIWindow::OpenWindow() {
  m_tween.Kill();
  // Zero before the object is activated, or it would first show at its old scale.
  vStartScale = Vector3(0);
  vEndScale = EndScale(bFitWideScreen);
  body()->transform().setLocalScale(vStartScale);
  gameObject()->SetActive(true);
  if (bOpenSound) PlayUiSound("uiopen");
  nOpenStat = 1;
  bStartOpen = true;
  m_tween = Tween::Scale(body()->transform(), vEndScale, movetime)
                .SetEase(Ease::Linear)
                .OnComplete([this] { Finish(1); });
}

bool UIWindow::CloseWindow() {
  if (nOpenStat > 0 || !isShown()) return false;
  vStartScale = body()->transform().localScale();
  PlayUiSound("uiclose");
  nOpenStat = 2;
  bStartOpen = true;
  m_tween = Tween::Scale(body()->transform(), Vector3(0), movetime)
                .SetEase(Ease::Linear)
                .OnComplete([this] { Finish(2); });
  return true;
}

void UIWindow::Finish(int state) {
  // Idle before the callback, so that a callback may call CloseWindow without being refused.
  nOpenStat = 0;
  bStartOpen = false;
  if (state == 1) {
    if (onOpened) onOpened();
    return;
  }
  gameObject()->SetActive(false);
  if (onClosed) onClosed();
}

void UIWindow::ShowAtOnce() {
  m_tween.Kill();
  nOpenStat = 0;
  bStartOpen = false;
  body()->transform().setLocalScale(EndScale(bFitWideScreen));
  gameObject()->SetActive(true);
}

void UIWindow::HideAtOnce() {
  m_tween.Kill();
  nOpenStat = 0;
  bStartOpen = false;
  gameObject()->SetActive(false);
}

bool UIWindow::isShown() const {
  return gameObject()->activeSelf();
}

void UIWindow::Back() {
  if (onBack)
    onBack();
  else
    CloseWindow();
}

void UIWindow::OnEnable() {
  if (UICanvasCon::inst) UICanvasCon::inst->OnWindowShown(this);
}

void UIWindow::OnDisable() {
  if (UICanvasCon::inst) UICanvasCon::inst->OnWindowHidden(this);
}
