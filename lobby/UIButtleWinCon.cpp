/*
 * Fills the window for a single skin and handles buying it, using it or trying it out. OpenUI
 * stores the player and a copy of the skin, wires the controls on the first opening, starts the
 * showcase and then shows the window; the button and video callbacks work from those stored
 * values. Closing goes through UIWindow, whose onClosed callback clears the showcase. While no
 * rewarded video is available, Update repeats the check at intervals.
 */
#include "lobby/UIButtleWinCon.h"

#include <string>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIStore.h"
#include "lobby/UIWindow.h"
#include "profile/NetLiving.h"
#include "services/AdsManager.h"
#include "services/CAnalytics.h"
#include "services/CNorvik.h"
#include "util/Fun.h"

namespace {
constexpr int kTryVideo = 8;

// Skips a null reference, so a layout that lacks one control still works with the rest.
void show(const Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

void UIButtleWinCon::Awake() {
  inst = this;
  // Built shown so that it wakes; hidden until a skin is looked at.
  gameObject()->SetActive(false);
}

void UIButtleWinCon::OnDestroy() {
  // Cleared only while it still points here, so another instance that has registered since then is
  // kept.
  if (inst == this) inst = nullptr;
}

UIWindow* UIButtleWinCon::window() {
  UIWindow* w = gameObject()->GetComponent<UIWindow>();
  return w ? w : gameObject()->AddComponent<UIWindow>();
}

bool UIButtleWinCon::isShown() const {
  return gameObject()->activeSelf();
}

// OpenUI calls this on every opening, and mbool lets the body run once. The numbers are positions
// in the object's UIGameObjList, so they must match the order in which the scene fills that list.
void UIButtleWinCon::Init() {
  if (mbool) return;
  mbool = true;
  UIGameObjList* list = gameObject()->GetComponent<UIGameObjList>();
  if (!list) list = gameObject()->AddComponent<UIGameObjList>();
  UIGameObj = list;
  if (Text* title = list->Get<Text>(0)) title->text = Language::GetLang(10027);
  UIClick::On(list->Get_GameObj(1), [this] { onUIClose(); });
  oBody = list->Get_GameObj(2);
  tYjyx = list->Get<Text>(3);
  Rawimg = list->Get<RawImage>(4);
  tName = list->Get<Text>(5);
  tDesc = list->Get<Text>(6);
  oStar = list->Get_GameObj(7);
  // The star serves as a template for the copies made in OnShowWin, so it stays hidden itself.
  show(oStar, false);
  oStarList = list->Get_GameObj(8);
  bLqBut = list->Get_GameObj(9);
  UIClick::On(bLqBut.get(), [this] { onGetButEvent(); });
  tPrice = list->Get<Text>(10);
  oPriceIcon = list->Get_GameObj(11);
  bAdsBut = list->Get_GameObj(12);
  UIClick::On(bAdsBut.get(), [this] { OnLookVideoEvent(); });
  tAdsText = list->Get<Text>(13);
  oAdsIcon = list->Get_GameObj(14);
  oBuy = list->Get_GameObj(15);
  tUsetxt = list->Get<Text>(16);
  if (tUsetxt) tUsetxt->text = Language::GetLang(10032);
  topimg = list->Get_GameObj(17);
  UIWindow* frame = window();
  if (oBody) frame->oBody = oBody;
  frame->onOpened = [this] {
    // Places the top image by its own width and keeps its y: a width of 300 gives x = 300 / 2 - 20
    // = 130.
    if (RectTransform* top = topimg ? RectTransform::Of(topimg.get()) : nullptr)
      top->setAnchoredPosition(Vector2(top->sizeDelta.x / 2 - 20, top->anchoredPosition().y));
  };
  frame->onClosed = [this] { OnClosed(); };
  // Links the picture to what the showcase camera renders. This happens only in the one-time
  // set-up, so the camera must already exist under the stage at the first opening.
  if (Camera* camera = showcaseCamera(); camera && Rawimg) Rawimg->texture = camera->targetTexture;
}

// Looks the camera up by name on each call and gives null when the game, the stage or the child is
// absent; callers test for that.
Camera* UIButtleWinCon::showcaseCamera() const {
  GameContrl* game = GameContrl::inst;
  Transform* found =
      game && game->oSenceStage ? game->oSenceStage->transform().Find("sencecamera") : nullptr;
  return found ? found->gameObject()->GetComponent<Camera>() : nullptr;
}

void UIButtleWinCon::OpenUI(NetLiving* net, const ButtleXML& xml, const std::string& openType) {
  sOpenType = openType;
  if (gameRoot::inst && gameRoot::inst->analytic)
    gameRoot::inst->analytic->analyticOpenButtleLook(xml.id, sOpenType);
  hero = net;
  mapButtleXml = xml;
  Init();
  // Registered again on each opening. Only the third number of the outcome is used, and the second
  // function reports whether this window is still shown.
  if (CNorvik* ads = CNorvik::inst)
    ads->setReceiver(
        CNorvik::Receiver::Skins, [this](int, int, int code) { OnLookVideoBack(code); },
        [this] { return isShown(); });
  if (GameContrl::inst) GameContrl::inst->CreateButtleSence(xml);
  // Needed on every opening, because OnClosed switches the camera off.
  if (Camera* camera = showcaseCamera()) camera->gameObject()->SetActive(true);
  OnShowWin();
  window()->OpenWindow();
}

void UIButtleWinCon::onUIClose() {
  window()->CloseWindow();
}

void UIButtleWinCon::OnClosed() {
  if (GameContrl::inst) GameContrl::inst->ClearButtleSenceItme();
  if (Camera* camera = showcaseCamera()) camera->gameObject()->SetActive(false);
}

// Chooses between two layouts. A skin not owned gets the video button, with the main button moved
// to x = -230 beside a price or a text; an owned one keeps only the main button, at x = 0.
void UIButtleWinCon::OnShowWin() {
  if (!mapButtleXml) return;
  const ButtleXML& skin = *mapButtleXml;
  if (tName) tName->text = Language::GetLang(10030, Language::GetLang(skin.nName));
  if (tDesc) tDesc->text = Language::GetLang(10031, Language::GetLang(skin.nDesc1));
  if (oStarList) {
    // Stars of the skin shown before go first. With nBallstar at 3, the loop then makes copies
    // named 0, 1 and 2.
    Fun::ClearChildObejct(oStarList.get());
    for (int i = 0; oStar && i < skin.nBallstar; ++i) {
      GameObject* star = GameObject::Instantiate(*oStar, &oStarList->transform());
      star->name = std::to_string(i);
      star->transform().setLocalPosition(Vector3(0));
      star->transform().setLocalScale(Vector3(1));
      star->SetActive(true);
    }
  }
  if (tYjyx) tYjyx->text = Language::GetLang(skin.nPrice == -1 ? 10029 : 10028);
  show(bLqBut, true);
  // Undoes the disabling done at the end of this method for a skin in use, as the same button
  // serves the next skin.
  UIClick::SetInteractable(bLqBut.get(), true);
  RectTransform* button = bLqBut ? RectTransform::Of(bLqBut.get()) : nullptr;
  const int inUse = hero ? hero->userData.nowButtleId : -1;
  const bool owned = skin.id == inUse || (hero && hero->ownsButtle(skin.id));
  if (!owned) {
    show(bAdsBut, true);
    if (button) button->setAnchoredPosition(Vector2(-230, 150));
    show(oBuy, true);
    if (tUsetxt) tUsetxt->gameObject()->SetActive(false);
    // A price of -1 marks a skin that diamonds cannot buy: a text replaces the price, and
    // onGetButEvent goes no further for prices of zero or less.
    if (skin.nPrice == -1) {
      show(oBuy, false);
      if (tUsetxt) {
        tUsetxt->text = Language::GetLang(10026);
        tUsetxt->color = Fun::StrToColor("ffffff", 1);
        tUsetxt->gameObject()->SetActive(true);
      }
    } else if (tPrice) {
      tPrice->text = std::to_string(skin.nPrice);
    }
    CheckRewardVideo();
    return;
  }
  show(bAdsBut, false);
  if (button) button->setAnchoredPosition(Vector2(0, 150));
  show(oBuy, false);
  if (tUsetxt) {
    const bool used = skin.id == inUse;
    tUsetxt->text = Language::GetLang(used ? 10024 : 10025);
    tUsetxt->color = Fun::StrToColor(used ? "B0B0B0" : "ffffff", 1);
    tUsetxt->gameObject()->SetActive(true);
    if (used) UIClick::SetInteractable(bLqBut.get(), false);
  }
}

void UIButtleWinCon::onGetButEvent() {
  if (!hero || !mapButtleXml) return;
  const ButtleXML& skin = *mapButtleXml;
  // Here only skins the player bought or was given count as owned, so a skin on trial can be
  // bought from its window.
  if (hero->ownsButtle(skin.id)) {
    if (hero->userData.nowButtleId != skin.id) hero->UseButtle(skin.id, "change");
    return;
  }
  if (skin.nPrice <= 0) return;
  // An answer of 0 means the diamonds were not taken, so the shop opens in place of this window.
  // Payment comes before GetButtle, and the skin is put in use only when GetButtle answers 1.
  if (hero->subDiamond(skin.nPrice, "buttle_buy") == 0) {
    onUIClose();
    ShowStore(hero);
    return;
  }
  if (hero->GetButtle(skin.id, "buttle_buy", 0) == 1) hero->UseButtle(skin.id, "buy");
}

void UIButtleWinCon::OnLookVideoEvent() {
  // Blocks further clicks until OnLookVideoBack enables the button again. Without CNorvik that
  // callback is run directly, so the button is freed and the window closes in that case too.
  UIClick::SetInteractable(bAdsBut.get(), false);
  if (CNorvik::inst)
    CNorvik::inst->OnShowRewardVideo(kTryVideo, 0);
  else
    OnLookVideoBack(CNorvik::kFailed);
}

void UIButtleWinCon::OnLookVideoBack(int ad) {
  UIClick::SetInteractable(bAdsBut.get(), true);
  if (ad != 0 && hero && mapButtleXml) hero->TryButtle(mapButtleXml->id, sOpenType);
  onUIClose();
}

void UIButtleWinCon::CheckRewardVideo() {
  // Stamped at every look, so Update measures its waiting time from the latest one.
  fRewardVideoTime = Time::time();
  RewardVideo =
      Plumet::AdsManager::instance && Plumet::AdsManager::instance->IsAvailableRewardVideo();
  UIClick::SetInteractable(bAdsBut.get(), RewardVideo);
  const float alpha = RewardVideo ? 1.0f : 0.2f;
  if (tAdsText) {
    tAdsText->text = Language::GetLang(RewardVideo ? 10044 : 5007);
    tAdsText->color = Fun::StrToColor("00FFFF", alpha);
  }
  if (Graphic* mark = oAdsIcon ? oAdsIcon->GetComponent<Graphic>() : nullptr)
    mark->color = Fun::StrToColor("ffffff", alpha);
}

// Polls only after a look that found nothing: a miss at 10.0 s is repeated on the first frame at
// or after 12.0 s. Once a video is found, polling stops until OnShowWin looks again for a skin not
// owned.
void UIButtleWinCon::Update() {
  if (!RewardVideo && Time::time() - fRewardVideoTime >= kVideoCheckEvery) CheckRewardVideo();
}

void UIButtleWinCon::ShowStore(NetLiving* net) {
  if (UIStore::inst) UIStore::inst->OnShowStore(net, 1);
}
