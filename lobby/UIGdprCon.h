#pragma once
// The consent window: the player agrees to or declines personalised data use for ads, and the
// answer goes to the ads SDK. Panel 1 asks, panel 2 gives the details and the way to decline;
// both open the terms of use and the privacy notice in the browser. The answer is also kept in
// the preferences, so that the window greets a new player once and not again after answering.
#include "engine/core/GameObject.h"

class UIGameObjList;
class UIWindow;

class UIGdprCon : public Behaviour<UIGdprCon> {
 public:
  /// Texts holding the addresses of the terms of use and of the privacy notice.
  static constexpr int kTermsTextId = 6020;
  static constexpr int kPrivacyTextId = 6021;
  /// Preference holding the player's answer (1 agreed, 0 declined).
  static constexpr const char* kAnswerKey = "gdprConsent";

  /// The player has answered once (on this device).
  static bool HasAnswer();

  /// Set up (controls read and wired).
  bool mbool = false;
  Ref<UIGameObjList> UIGameObj;
  /// Panel 1 (agree, details) and panel 2 (decline).
  Ref<GameObject> tk1;
  Ref<GameObject> tk2;

  /// Shows the window at once with panel 1 (`nOpenType` 1) or panel 2 (2); another value
  /// keeps the panels as they are.
  void OpenUi(int nOpenType);
  /// Hides the window at once; `obj` is the control that asked (may be null).
  void OnCloseEvent(GameObject* obj);
  bool isShown() const;

 private:
  void SetUp();
  void Answer(bool isAuthorization, GameObject* button);
  static void OpenAddress(int textId);
  UIWindow* window();
};
