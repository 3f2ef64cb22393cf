/*
 * Shows one reusable confirmation window whose texts and actions are replaced at each showing.
 * OnShowMsg loads the controls on first use, stores the actions with their parameter and shows the
 * window without animation. A button then hands the stored parameter to its action: cancel hides
 * first and acts afterwards, while OK acts first and hides only if the action returns no warning.
 */
#include "lobby/UIYesNo.h"

#include "boot/globalData.h"
#include "engine/ui/EventTriggerListener.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIWindow.h"

namespace {
Text* textOf(UIGameObjList& list, int index) {
  return list.Get<Text>(index);
}
void placeX(GameObject* button, float x) {
  RectTransform* rect = RectTransform::Of(button);
  rect->setAnchoredPosition(Vector2(x, rect->anchoredPosition().y));
}
}  // namespace

UIWindow* UIYesNo::window() {
  UIWindow* w = gameObject()->GetComponent<UIWindow>();
  if (!w) w = gameObject()->AddComponent<UIWindow>();
  return w;
}

void UIYesNo::Load() {
  // Handlers and font sizes are set once, so the language that counts is the one at the first
  // showing.
  if (bLoad) return;
  bLoad = true;
  UIGameObjList* list = gameObject()->GetComponent<UIGameObjList>();
  if (!list) list = gameObject()->AddComponent<UIGameObjList>();
  tTitleName = textOf(*list, 0);
  tText = textOf(*list, 1);
  bNoBut = list->Get_GameObj(2);
  tNoButText = textOf(*list, 3);
  bOkBut = list->Get_GameObj(4);
  tOkButText = textOf(*list, 5);
  bClosebtn = list->Get_GameObj(6);
  tMsg = textOf(*list, 7);
  if (bNoBut) EventTriggerListener::Get(bNoBut.get())->onClick = [this](GameObject*) { OnNo(); };
  if (bOkBut) EventTriggerListener::Get(bOkBut.get())->onClick = [this](GameObject*) { OnOk(); };
  if (bClosebtn)
    EventTriggerListener::Get(bClosebtn.get())->onClick = [this](GameObject*) { onClose(); };
  // The back key takes the same path as the close button, which also clears the warning; the
  // window's default closing would leave it.
  window()->onBack = [this] { onClose(); };
  if (tMsg) tMsg->text.clear();
  // Longer words in these languages need a smaller message.
  const std::string& lang = globalData::lang;
  const int size = lang == "ru" || lang == "de" || lang == "it" ? 40
                   : lang == "fr"                               ? 38
                   : lang == "pt"                               ? 42
                                                                : 0;
  // 0 keeps the size the text already has.
  if (size > 0 && tText) tText->fontSize = size;
  if (lang == "de") {
    if (tNoButText) tNoButText->fontSize = 22;
    if (tOkButText) tOkButText->fontSize = 22;
  }
}

void UIYesNo::OnShowMsg(const std::string& sTitle, const std::string& sMsg,
                        const std::string& sOkText, TipOKDelegate okfun, const std::string& sNoText,
                        TipNoDelegate nofun, const std::string& szParam) {
  Load();
  UIWindow::PlayUiSound("uiopen");
  if (tTitleName) tTitleName->text = sTitle;
  if (tText) tText->text = sMsg;
  m_szParam = szParam;
  okFunc = std::move(okfun);
  noFunc = std::move(nofun);
  if (tOkButText) tOkButText->text = sOkText;
  if (tNoButText) tNoButText->text = sNoText;
  const bool ok = !sOkText.empty();
  const bool no = !sNoText.empty();
  // With both buttons, OK stands at x 230 and cancel at -230; a button alone goes to 0, and one
  // with an empty text is hidden.
  if (bOkBut) {
    bOkBut->SetActive(ok);
    placeX(bOkBut.get(), no ? 230 : 0);
  }
  if (bNoBut) {
    bNoBut->SetActive(no);
    placeX(bNoBut.get(), ok ? -230 : 0);
  }
  window()->ShowAtOnce();
}

void UIYesNo::OnOk() {
  if (!okFunc) return;
  // A copy: the action may show the window again with other actions.
  const TipOKDelegate action = okFunc;
  const std::string warning = action(m_szParam);
  if (warning.empty())
    onClose();
  else
    OnWarningMsg(warning);
}

void UIYesNo::OnNo() {
  // Action and parameter are copied and the window hidden before the action runs, so an action
  // that shows this window again does not see it hidden afterwards.
  const TipNoDelegate action = noFunc;
  const std::string param = m_szParam;
  onClose();
  if (action) action(param);
}

// Runs neither action: closing is not the same as cancel.
void UIYesNo::onClose() {
  if (tMsg) tMsg->text.clear();
  UIWindow::PlayUiSound("uiclose");
  window()->HideAtOnce();
}

void UIYesNo::OnWarningMsg(const std::string& sMsg) {
  if (tMsg) tMsg->text = sMsg;
}
