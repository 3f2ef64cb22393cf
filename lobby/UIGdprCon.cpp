/*
 * Shows the consent question, records the answer and passes it to the ads SDK. The first OpenUi
 * wires the controls; a click on agree or decline then runs Answer, which stores the answer,
 * forwards it and hides the window, in that order.
 */
#include "lobby/UIGdprCon.h"

#include "boot/Language.h"
#include "engine/core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIWindow.h"
#include "services/AdsManager.h"

UIWindow* UIGdprCon::window() {
  UIWindow* w = gameObject()->GetComponent<UIWindow>();
  return w ? w : gameObject()->AddComponent<UIWindow>();
}

bool UIGdprCon::HasAnswer() {
  // Tests for the key and not its value, so a stored 0, the player declining, counts as an answer
  // too.
  return PlayerPrefs::HasKey(kAnswerKey);
}

bool UIGdprCon::isShown() const {
  return gameObject()->activeSelf();
}

// Guarded by mbool because OpenUi runs it each time, including the step from panel 1 to panel 2.
void UIGdprCon::SetUp() {
  if (mbool) return;
  mbool = true;
  UIGameObjList* list = gameObject()->GetComponent<UIGameObjList>();
  if (!list) list = gameObject()->AddComponent<UIGameObjList>();
  UIGameObj = list;
  tk1 = list->Get_GameObj(0);
  GameObject* agree = list->Get_GameObj(1);
  UIClick::On(agree, [this, agree] { Answer(true, agree); });
  UIClick::On(list->Get_GameObj(3), [] { OpenAddress(kTermsTextId); });
  UIClick::On(list->Get_GameObj(4), [] { OpenAddress(kPrivacyTextId); });
  UIClick::On(list->Get_GameObj(5), [this] { OpenUi(2); });
  tk2 = list->Get_GameObj(6);
  GameObject* decline = list->Get_GameObj(7);
  UIClick::On(decline, [this, decline] { Answer(false, decline); });
  UIClick::On(list->Get_GameObj(9), [] { OpenAddress(kTermsTextId); });
  UIClick::On(list->Get_GameObj(10), [] { OpenAddress(kPrivacyTextId); });
  // The back key leaves the question unanswered.
  window()->onBack = [this] { OnCloseEvent(nullptr); };
}

void UIGdprCon::OpenUi(int nOpenType) {
  SetUp();
  if (Text* text = UIGameObj->Get<Text>(2)) text->text = Language::GetLang(10076);
  if (Text* text = UIGameObj->Get<Text>(8)) text->text = Language::GetLang(10077);
  // Exactly one panel is left visible for 1 or 2, which is how the details button swaps panels
  // inside the open window.
  if (nOpenType == 1 || nOpenType == 2) {
    if (tk1) tk1->SetActive(nOpenType == 1);
    if (tk2) tk2->SetActive(nOpenType == 2);
  }
  window()->ShowAtOnce();
}

void UIGdprCon::OnCloseEvent(GameObject*) {
  window()->HideAtOnce();
}

void UIGdprCon::Answer(bool isAuthorization, GameObject* button) {
  // Stored before the SDK is looked for, so the answer is kept even when no SDK is there to take
  // it.
  PlayerPrefs::SetInt(kAnswerKey, isAuthorization ? 1 : 0);
  if (Plumet::AdsManager* ads = Plumet::AdsManager::instance) {
    ads->AgreeGDPR(isAuthorization);
  } else {
    Debug::LogError("[services] UIGdprCon: no ads SDK to take the consent answer");
  }
  OnCloseEvent(button);
}

// The address comes from a text file: the platform opens it only when it is a plain https one.
void UIGdprCon::OpenAddress(int textId) {
  Application::OpenURL(Language::GetLang(textId));
}
