/*
 * Runs a window that offers a star for a reward video or a replay of the level. OpenUI wires the
 * buttons on first use, opens the window and starts CheckRewardVideoStat, which enables the video
 * button once a video is available. The two choices report to analytics as 1 for the video and 2
 * for the replay.
 */
#include "hud/UIAddStarCon.h"

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "hud/gameBodyUI.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIWindow.h"
#include "profile/NetLiving.h"
#include "services/AdsManager.h"
#include "services/CAnalytics.h"

namespace {
// Positions in the window's UIGameObjList; the order here has to match the list.
enum Entry { kTitle, kClose, kBody, kText, kGet, kGetText, kReplay };
}

UIWindow* UIAddStarCon::window() {
  UIWindow* w = gameObject()->GetComponent<UIWindow>();
  return w ? w : gameObject()->AddComponent<UIWindow>();
}

void UIAddStarCon::OnStart() {
  if (mbool) return;
  mbool = true;
  UIGameObjList* list = gameObject()->GetComponent<UIGameObjList>();
  if (!list) list = gameObject()->AddComponent<UIGameObjList>();
  tTitle = list->Get<Text>(kTitle);
  UIClick::On(list->Get_GameObj(kClose), [this] { onUIClose(); });
  if (GameObject* body = list->Get_GameObj(kBody)) window()->oBody = body;
  if (Text* text = list->Get<Text>(kText)) text->text = Language::GetLang(9010);
  bGetBut = list->Get_GameObj(kGet);
  UIClick::On(bGetBut.get(), [this] { OnGetStar(); });
  tGetText = list->Get<Text>(kGetText);
  if (tGetText && (globalData::lang == "de" || globalData::lang == "es")) tGetText->fontSize = 40;
  UIClick::On(list->Get_GameObj(kReplay), [this] { OnResetBut(); });
  window()->onBack = [this] { onUIClose(); };
}

void UIAddStarCon::OpenUI(NetLiving* net) {
  OnStart();
  hero = net;
  const int level = GameContrl::inst ? GameContrl::inst->m_nGameLevel : 0;
  if (tTitle) tTitle->text = Language::GetLang(3014, level);
  window()->OpenWindow();
  // Comes after OpenWindow because the check repeats only while the object is active.
  CheckRewardVideoStat();
}

void UIAddStarCon::CheckRewardVideoStat() {
  const bool ready =
      Plumet::AdsManager::instance && Plumet::AdsManager::instance->IsAvailableRewardVideo();
  UIClick::SetInteractable(bGetBut.get(), ready);
  if (tGetText) tGetText->text = Language::GetLang(ready ? 9011 : 4010);
  // One check at most stays pending; it repeats every 2 seconds and ends once a video is ready or
  // the object is inactive.
  CancelInvoke("CheckRewardVideoStat");
  if (!ready && gameObject()->activeSelf())
    Invoke("CheckRewardVideoStat", 2, [this] { CheckRewardVideoStat(); });
}

// No check is cancelled here: the button takes taps only once a video was ready, and by then the
// polling has ended.
void UIAddStarCon::OnGetStar() {
  if (gameBodyUI::inst) gameBodyUI::inst->OnLookVideo(7, 0);
  window()->CloseWindow();
  analytic(1);
}

void UIAddStarCon::OnResetBut() {
  CancelInvoke("CheckRewardVideoStat");
  window()->HideAtOnce();
  if (gameBodyUI::inst) gameBodyUI::inst->OnAginGame();
  analytic(2);
}

void UIAddStarCon::onUIClose() {
  CancelInvoke("CheckRewardVideoStat");
  window()->CloseWindow();
}

void UIAddStarCon::analytic(int nType) {
  // Without the service or a hero nothing is sent; without a running game the level goes out as 0.
  CAnalytics* a = gameRoot::inst ? gameRoot::inst->analytic.get() : nullptr;
  const int level = GameContrl::inst ? GameContrl::inst->m_nGameLevel : 0;
  if (a && hero) a->analyticAdsAddStarAction(hero->userData.nowLv, level, nType);
}
