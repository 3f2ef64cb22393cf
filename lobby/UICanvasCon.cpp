/*
 * Collects the pop-up windows and shared overlays from the scene list, opens or closes windows on
 * request and directs the back key. Windows report themselves shown or hidden, which keeps m_shown
 * ordered from oldest to newest. Centre messages go round a pool: Msg takes an idle object or
 * clones one, and CallBackMsgObj takes it back. Between key presses the component sleeps, and
 * Input wakes its Update.
 */
#include "lobby/UICanvasCon.h"

#include <algorithm>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/AddItemEffectCon.h"
#include "hud/gameBodyUI.h"
#include "hud/msgBoxEffect.h"
#include "lobby/UIButtleCon.h"
#include "lobby/UIButtleWinCon.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIGdprCon.h"
#include "lobby/UIStarRewardCon.h"
#include "lobby/UIStore.h"
#include "lobby/UIWindow.h"
#include "lobby/UIYesNo.h"
#include "lobby/mainUI.h"
#include "profile/NetLiving.h"
#include "services/CAnalytics.h"
#include "services/RewardVideoStandIn.h"
#include "util/Fun.h"

void UICanvasCon::Awake() {
  inst = this;
  // Pairs with sleepHooks in Update: without this registration no key press would wake the
  // component, and the back key would go unseen.
  Input::wakeOnKeyDown(this);
  UIGameObj = gameObject()->GetComponent<UIGameObjList>();
  UIGameObjList* list = UIGameObj.get();
  // Without a list the window references stay null, and the methods below test them before use.
  if (!list) return;
  oLogo = list->Get_GameObj(1);
  lograw = list->Get_GameObj(2);
  AdLoading = list->Get_GameObj(3);
  oStoreUI = list->Get<UIStore>(6);
  uiYesno = list->Get<UIYesNo>(7);
  uiItemEffectCon = list->Get<AddItemEffectCon>(8);
  oCloneMsg = list->Get_GameObj(10);
  oCenterMsgList = list->Get_GameObj(11);
  uiStarRewardCon = list->Get<UIStarRewardCon>(12);
  uiButtleWincon = list->Get<UIButtleWinCon>(14);
  uiButtleCon = list->Get<UIButtleCon>(15);
  uigdprcon = list->Get<UIGdprCon>(16);
  oMainMoveStarList = list->Get_GameObj(17);
  if (oCloneMsg) oCloneMsg->SetActive(false);
  if (Image* logo = lograw ? lograw->GetComponent<Image>() : nullptr) {
    // Two codes lead to one sprite: "ch" and "zh" both give image/logo_zh, while another language
    // such as "ja" gives image/logo_en.
    const bool chinese = globalData::lang == "ch" || globalData::lang == "zh";
    logo->sprite = Fun::GetSprite(std::string("image/logo_") + (chinese ? "zh" : "en"));
    lograw->SetActive(logo->sprite != nullptr);
  }
}

void UICanvasCon::OnDestroy() {
  Input::stopWakingOnKeyDown(this);
  if (inst == this) inst = nullptr;
}

// Reads the key before going back to sleep, so the frame woken by a key press still handles it.
void UICanvasCon::Update() {
  if (Input::GetKeyDown(KeyCode::Escape)) OnBackKey();
  // Woken by the next key down.
  sleepHooks(kUpdate);
}

void UICanvasCon::OnBackKey() {
  // A rewarded video and the wait for one lie over every window, so the key must not answer a
  // window the player cannot see (decline the revive the video is for): it gives the video up,
  // as the video's close button does, and does nothing during the wait, which ends by itself.
  if (RewardVideoStandIn* video = RewardVideoStandIn::inst; video && video->isShowing()) {
    video->OnClose();
    return;
  }
  if (AdLoading && AdLoading->activeInHierarchy()) return;
  // Each case ends the handling, so one key press cannot both close a window and pause the level
  // under it.
  if (UIWindow* top = TopWindow()) {
    top->Back();
    return;
  }
  // With no window over it, a level's back key is its pause button, and a previewed level's
  // the way back to the map.
  if (gameBodyUI* hud = gameBodyUI::inst; hud && hud->gameObject()->activeInHierarchy()) {
    hud->OnPaushBut();
  } else if (mainUI* lobby = mainUI::inst; lobby && lobby->InPreview()) {
    lobby->OnBackToMap();
  }
}

// Removes an earlier entry before appending, so a window stands in the stack once and moves to the
// top when shown again: A, B, then A gives B, A.
void UICanvasCon::OnWindowShown(UIWindow* window) {
  OnWindowHidden(window);
  m_shown.emplace_back(window);
}

void UICanvasCon::OnWindowHidden(UIWindow* window) {
  // Entries whose reference has become null are dropped too, which tidies the stack on every show
  // and hide.
  std::erase_if(m_shown, [window](const Ref<UIWindow>& w) { return !w || w.get() == window; });
}

// Searches from the newest entry back and passes over windows that are inactive, by themselves or
// through a parent, so a leftover entry cannot catch the back key.
UIWindow* UICanvasCon::TopWindow() const {
  for (auto it = m_shown.rbegin(); it != m_shown.rend(); ++it)
    if (UIWindow* w = it->get(); w && w->gameObject()->activeInHierarchy()) return w;
  return nullptr;
}

void UICanvasCon::OnStroeUI() {
  UIStore* store = oStoreUI.get();
  if (!store) return;
  if (store->isShown())
    store->onClose();
  else
    store->OnShowStore(gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr, 1);
}

void UICanvasCon::Msg(const std::string& msg) {
  GameObject* item = nullptr;
  // Each pooled entry is removed as it is tried and null ones are passed over, so the loop ends
  // with a usable object or an empty pool.
  while (!item && !szAllMsgDic.empty()) {
    item = szAllMsgDic.front().get();
    szAllMsgDic.erase(szAllMsgDic.begin());
  }
  if (!item && oCloneMsg && oCenterMsgList)
    item = GameObject::Instantiate(*oCloneMsg, &oCenterMsgList->transform());
  if (!item) return;
  // A reused object still has the place and rotation of its last message, so both are reset.
  item->transform().setLocalPosition(Vector3(0));
  item->transform().setLocalEulerAngles(Vector3(0));
  msgBoxEffect* effect = item->GetComponent<msgBoxEffect>();
  if (!effect) effect = item->AddComponent<msgBoxEffect>();
  item->SetActive(true);
  effect->msg(msg);
}

void UICanvasCon::CallBackMsgObj(GameObject* oMsg) {
  if (!oMsg) return;
  // An object returned twice is kept once; otherwise two messages could be given the same object.
  if (std::none_of(szAllMsgDic.begin(), szAllMsgDic.end(),
                   [oMsg](const Ref<GameObject>& kept) { return kept.get() == oMsg; }))
    szAllMsgDic.emplace_back(oMsg);
  oMsg->SetActive(false);
}

void UICanvasCon::OpenGdprWin(int nOpenType) {
  if (!uigdprcon) return;
  if (uigdprcon->isShown()) {
    uigdprcon->OnCloseEvent(nullptr);
  } else {
    uigdprcon->OpenUi(nOpenType);
  }
}

void UICanvasCon::OpenStarRewardWin(int nType) {
  UIStarRewardCon* window = uiStarRewardCon.get();
  if (!window) return;
  if (window->isShown()) {
    window->onClose();
    return;
  }
  NetLiving* hero = gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr;
  if (!hero) return;
  const UserData& u = hero->userData;
  // gameRoot::inst needs no test here, since a non-null hero can only have come through it.
  if (CAnalytics* a = gameRoot::inst->analytic.get())
    a->analyticOpenDayRewardAction(u.nowLv, u.m_nNowRewardID, u.m_nNowDayStarNum, nType);
  window->OnShowWin(hero);
}

void UICanvasCon::CheckFlyStarToBox(Vector3) {
  ClearMainMoveStar();
}

void UICanvasCon::ClearMainMoveStar() {
  if (oMainMoveStarList) Fun::ClearChildObejct(oMainMoveStarList.get());
}

void UICanvasCon::HideLogo() {
  if (oLogo) oLogo->SetActive(false);
}

void UICanvasCon::OpenButtleWin() {
  UIButtleCon* window = uiButtleCon.get();
  if (!window) return;
  if (window->isShown())
    window->onUIClose();
  else
    window->OpenUI();
}

// When the window is already shown, the skin passed in is ignored and the window closes; showing
// another skin takes a further call.
void UICanvasCon::OpenButtleShowWin(const ButtleXML& ButtleXml, const std::string& sType) {
  UIButtleWinCon* window = uiButtleWincon.get();
  if (!window) return;
  if (window->isShown())
    window->onUIClose();
  else
    window->OpenUI(gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr, ButtleXml, sType);
}
