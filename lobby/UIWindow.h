#pragma once
// What every pop-up window shares: the 0.2 s scale-up on opening and scale-down on closing (on
// engine tweens), hidden and never destroyed when closed, and a place on the window root's
// stack of shown windows so that the back key closes the top one.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

class UIWindow : public Behaviour<UIWindow> {
 public:
  /// The part that scales; the window's own object when unset.
  Ref<GameObject> oBody;
  /// 0 idle, 1 opening, 2 closing.
  int nOpenStat = 0;
  Vector3 vStartScale{0, 0, 0};
  Vector3 vEndScale{1, 1, 1};
  float movetime = 0.2f;
  bool bStartOpen = false;
  /// Plays "uiopen" when opening.
  bool bOpenSound = true;
  /// Ends at 0.85 on wide screens (width / height of 0.7 or more) instead of 1.
  bool bFitWideScreen = true;
  /// The back key's action while this window is the top one; closing when unset.
  std::function<void()> onBack;
  /// Run when the opening has finished and when the window has been hidden by closing.
  std::function<void()> onOpened;
  std::function<void()> onClosed;

  UIWindow() = default;
  /// A copy starts without actions (they are set at run time).
  UIWindow(const UIWindow& other);

  /// Shows the window and scales its body up from nothing.
  void OpenWindow();
  /// Scales the body down and hides the window; ignored while it animates or is hidden.
  /// True when the closing started.
  bool CloseWindow();
  /// Shows the window at full size at once, without the animation.
  void ShowAtOnce();
  /// Hides the window at once, stopping an animation.
  void HideAtOnce();
  bool isShown() const;
  /// The back key reached this window as the top one.
  void Back();

  /// Full size of a window body on the current screen.
  static Vector3 EndScale(bool fitWideScreen);
  /// Plays an interface sound through the player's sound object (silent before the boot).
  static void PlayUiSound(const std::string& name);

  void OnEnable() override;
  void OnDisable() override;
  void remapReferences(const CloneMap& map) override { map.remap(oBody); }

 private:
  GameObject* body();
  void Finish(int state);
  Tween m_tween;
};
