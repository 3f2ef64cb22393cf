/*
 * Runs the shop window: a list of props and free videos that pay diamonds. OnShowStore registers
 * for video answers, wires the controls once through Load, refreshes the video allowance and the
 * rows, and then opens the window. A press on a video button goes to CNorvik, and the answer
 * returns through the receiver to OnLookVideoBack, which pays and refreshes the buttons. If
 * bHoldsLevel was set while the shop was open, OnCloseEnd sets the level running again.
 */
#include "lobby/UIStore.h"

#include <utility>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "hud/gameBodyUI.h"
#include "lobby/OneStoreItem.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIWindow.h"
#include "profile/NetLiving.h"
#include "services/AdsManager.h"
#include "services/AnddroidParm.h"
#include "services/CNorvik.h"
#include "util/Fun.h"

namespace {
// Without the parameter object, both the daily number and the pay per video read 0.
int freeVideosPerDay() {
  return AnddroidParm::inst ? AnddroidParm::inst->myFreeVideoRewardNum : 0;
}
int diamondsPerVideo() {
  return AnddroidParm::inst ? AnddroidParm::inst->lvupRewardNumDefault : 0;
}
bool videoReady() {
  return Plumet::AdsManager::instance && Plumet::AdsManager::instance->IsAvailableRewardVideo();
}
void setText(Text* label, const std::string& text) {
  if (label) label->text = text;
}
void show(GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

void UIStore::Awake() {
  inst = this;
  // Built shown so that the window root finds it; hidden until opened.
  gameObject()->SetActive(false);
}

void UIStore::OnDestroy() {
  if (inst == this) inst = nullptr;
}

// Falls back to the game's own player for calls made before OnShowStore has set hero.
NetLiving* UIStore::player() const {
  if (hero) return hero;
  return gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr;
}

UIWindow* UIStore::window() {
  UIWindow* w = gameObject()->GetComponent<UIWindow>();
  return w ? w : gameObject()->AddComponent<UIWindow>();
}

bool UIStore::isShown() const {
  return gameObject()->activeSelf();
}

void UIStore::Load() {
  if (bLoad) return;
  bLoad = true;
  UIGameObjList* list = gameObject()->GetComponent<UIGameObjList>();
  if (!list) list = gameObject()->AddComponent<UIGameObjList>();
  UIGameObj = list;
  setText(list->Get<Text>(kTitle), Language::GetLang(4004));
  UIClick::On(list->Get_GameObj(kClose), [this] { onClose(); });
  window()->oBody = list->Get_GameObj(kBody);
  bDaoJuBut = list->Get_GameObj(kDaoJuTabButton);
  UIClick::On(bDaoJuBut.get(), [this] { OnClickStoreTab(bDaoJuBut.get()); });
  if (Text* label = list->Get<Text>(kDaoJuTabLabel)) {
    label->text = Language::GetLang(4002);
    if (globalData::lang == "ja") label->fontSize = 30;
    if (globalData::lang == "fr") label->fontSize = 36;
  }
  tDiamondNum = list->Get<Text>(kDiamondCount);
  tab_daoju_1 = list->Get_GameObj(kDaoJuTab);
  setText(list->Get<Text>(kTabTitle), Language::GetLang(4001));
  setText(list->Get<Text>(kTabFreeLabel), Language::GetLang(4012));
  setText(list->Get<Text>(kTabListTitle), Language::GetLang(4002));
  oListContent = list->Get_GameObj(kListContent);
  oRowTemplate = list->Get_GameObj(kRowTemplate);
  show(oRowTemplate.get(), false);

  // The window has two copies of the video controls. The arrays run in parallel, index 0 for the
  // first copy and 1 for the second, and both are kept showing the same state.
  const int buttons[] = {kVideoButton, kVideoButton2}, dots[] = {kRedDot, kRedDot2},
            counts[] = {kFreeCount, kFreeCount2}, values[] = {kFreeValue, kFreeValue2},
            waits[] = {kNoVideo, kNoVideo2};
  for (int i = 0; i < 2; ++i) {
    bVideoBut[i] = list->Get_GameObj(buttons[i]);
    UIClick::On(bVideoBut[i].get(), [this] { OnLookVideo(); });
    oRedDot[i] = list->Get_GameObj(dots[i]);
    tFreeNum[i] = list->Get<Text>(counts[i]);
    setText(tFreeNum[i].get(), std::to_string(freeVideosPerDay()));
    tFreeValue[i] = list->Get<Text>(values[i]);
    setText(tFreeValue[i].get(), "x" + std::to_string(diamondsPerVideo()));
    oNoVideo[i] = list->Get_GameObj(waits[i]);
    setText(list->Get<Text>(waits[i]), Language::GetLang(4010));
    show(oNoVideo[i].get(), false);
  }
  const int images[] = {kVideoFace, kVideoIcon, kVideoFace2, kVideoIcon2};
  for (int i = 0; i < 4; ++i) imgVideoBut[i] = list->Get<Image>(images[i]);

  // The tab stays hidden until OnClickStoreTab selects it.
  show(tab_daoju_1.get(), false);
  show(bDaoJuBut.get(), true);
  window()->bOpenSound = false;
  window()->bFitWideScreen = true;
  window()->onBack = [this] { onClose(); };
  window()->onOpened = [this] {
    if (!oListContent) return;
    RectTransform* content = RectTransform::Of(oListContent.get());
    content->setAnchoredPosition(Vector2(content->anchoredPosition().x, 0));
  };
  // The level is given back from onClosed, not from the press on the close button.
  window()->onClosed = [this] { OnCloseEnd(); };
}

void UIStore::OnShowStore(NetLiving* net, int /*nPage*/) {
  hero = net;
  // Each opening clears the hold, so a caller that stops the level for the shop must set the flag
  // after this call.
  bHoldsLevel = false;
  if (CNorvik::inst) {
    // Both callbacks test this Ref before using the window.
    const Ref<UIStore> self(this);
    CNorvik::inst->setReceiver(
        CNorvik::Receiver::Shop,
        [self](int, int, int code) {
          if (self) self->OnLookVideoBack(code);
        },
        [self] { return self && self->isShown(); });
  }
  // Set up first, so the first opening already shows a day without videos left.
  Load();
  // Needs Load to have run: before that, it returns without touching the controls.
  OnCheckLookVideoNum();
  // OnClickStoreTab ignores a tab that is already selected, so a later opening has to refresh the
  // rows directly.
  if (oNowSelectTab)
    OnShowDaoJuTab();  // counts and locks may have changed since the last opening
  else
    OnClickStoreTab(bDaoJuBut.get());
  UpdateDiamondNum();
  window()->OpenWindow();
}

void UIStore::onClose() {
  window()->CloseWindow();
}

void UIStore::OnCloseEnd() {
  GameContrl* game = GameContrl::inst;
  NetLiving* net = player();
  // Read and cleared in one step, before any return, so a hold can't carry over to the next
  // closing.
  const bool held = std::exchange(bHoldsLevel, false);
  // A level already running (nStartGame 1) needs nothing given back.
  if (!held || !net || !net->InGameing() || !game || game->nStartGame == 1) return;
  // The level waited behind the shop (an undo or a prop short of diamonds): give it back.
  if (gameBodyUI* hud = gameBodyUI::inst) {
    hud->SetCallBackButStat(true);
    hud->ShowHuiTuiBut();
  }
  game->nStartGame = 1;
}

void UIStore::UpdateDiamondNum() {
  if (NetLiving* net = player()) setText(tDiamondNum.get(), std::to_string(net->userData.diamond));
}

void UIStore::OnClickStoreTab(GameObject* bBut) {
  // Pressing the selected tab again changes nothing.
  if (!bBut || bBut == oNowSelectTab.get()) return;
  show(tab_daoju_1.get(), false);
  // The button's object name selects the tab and also forms its picture name, "mr_" when
  // unselected and "xz_" when selected, as in "xz_daojibut". Renaming the object breaks both.
  if (bBut->name == "daojibut") {
    OnShowDaoJuTab();
    show(tab_daoju_1.get(), true);
  }
  if (GameObject* old = oNowSelectTab.get())
    if (Image* face = old->GetComponent<Image>())
      face->sprite = Fun::GetSprite("UI/image/store/mr_" + old->name);
  if (Image* face = bBut->GetComponent<Image>())
    face->sprite = Fun::GetSprite("UI/image/store/xz_" + bBut->name);
  oNowSelectTab = bBut;
}

void UIStore::OnShowDaoJuTab() {
  for (const Ref<Text>& value : tFreeValue)
    setText(value.get(), "x" + std::to_string(diamondsPerVideo()));
  if (!gameRoot::inst || !oListContent || !oRowTemplate) return;
  for (const auto& [id, prop] : gameRoot::inst->dapjuXmlDict) {
    // Props with lock level 0 get no row in the shop.
    if (prop.nLockLv == 0) continue;
    const std::string name = std::to_string(id);
    // Rows are found by prop id, so a refresh reuses them; OnSetData below runs for old and new
    // rows alike.
    Transform* found = oListContent->transform().Find(name);
    GameObject* row = found ? found->gameObject() : nullptr;
    if (!row) {
      row = GameObject::Instantiate(*oRowTemplate, &oListContent->transform());
      row->transform().setLocalPosition(Vector3(0));
      row->transform().setLocalScale(Vector3(1));
      row->transform().setLocalEulerAngles(Vector3(0));
      row->name = name;
      row->SetActive(true);
    }
    OneStoreItem* item = row->GetComponent<OneStoreItem>();
    if (!item) item = row->AddComponent<OneStoreItem>();
    item->OnSetData(player(), prop, this);
  }
}

void UIStore::OnCheckLookVideoNum() {
  NetLiving* net = player();
  if (!net) return;
  // Comes before nLookVideo is read and also runs before Load, when only the record can be
  // updated.
  net->CheckLookVideoDay(freeVideosPerDay());
  if (!bLoad) return;
  const int left = net->userData.nLookVideo;
  if (left <= 0) {
    for (const Ref<GameObject>& dot : oRedDot) show(dot.get(), false);
    // With the allowance used up, waiting for a video wouldn't help, so the "no video" label goes
    // too.
    for (const Ref<GameObject>& wait : oNoVideo) show(wait.get(), false);
    SetVideoButtons(false);
    return;
  }
  for (const Ref<Text>& count : tFreeNum) setText(count.get(), std::to_string(left));
  for (const Ref<GameObject>& dot : oRedDot) show(dot.get(), true);
  CheckRewardVideoStat();
}

void UIStore::CheckRewardVideoStat() {
  NetLiving* net = player();
  // Keeps the repeated check in Update from lighting the buttons again once the day's videos are
  // used up.
  if (!net || net->userData.nLookVideo <= 0) return;
  // Unscaled time keeps the recheck going even when game time is slowed or stopped.
  fRewardVideoTime = Time::unscaledTime();
  RewardVideo = videoReady();
  for (const Ref<GameObject>& wait : oNoVideo) show(wait.get(), !RewardVideo);
  SetVideoButtons(RewardVideo);
}

void UIStore::SetVideoButtons(bool on) {
  for (const Ref<GameObject>& button : bVideoBut) UIClick::SetInteractable(button.get(), on);
  for (const Ref<Image>& image : imgVideoBut)
    if (image) image->color = Fun::StrToColor("ffffff", on ? 1.0f : 0.3f);
}

void UIStore::Update() {
  // Polling ends with the first yes; OnCheckLookVideoNum asks again at an opening, a press or a
  // video's end.
  if (RewardVideo || !bLoad) return;
  if (Time::unscaledTime() - fRewardVideoTime >= kVideoRecheck) CheckRewardVideoStat();
}

void UIStore::OnLookVideo() {
  OnCheckLookVideoNum();
  NetLiving* net = player();
  if (net && net->userData.nLookVideo > 0 && CNorvik::inst) CNorvik::inst->OnShowRewardVideo(4, 0);
  // Must come last, since OnCheckLookVideoNum above can enable the buttons. They stay off until
  // the answer arrives, which prevents a second request.
  for (const Ref<GameObject>& button : bVideoBut) UIClick::SetInteractable(button.get(), false);
}

void UIStore::OnLookVideoBack(int ad) {
  // Only provisional: OnCheckLookVideoNum at the end dims them again if no allowance or no video
  // is left.
  for (const Ref<GameObject>& button : bVideoBut) UIClick::SetInteractable(button.get(), true);
  NetLiving* net = player();
  if (!net) return;
  // Only a video watched to its end pays, not one given up.
  if (ad == CNorvik::kWatched) {
    net->OnFreeVideoWatched(diamondsPerVideo());
    // Needed for the last video of the day: OnCheckLookVideoNum returns before writing the counts
    // when none are left, so the labels would keep the old number.
    for (const Ref<Text>& count : tFreeNum)
      setText(count.get(), std::to_string(net->userData.nLookVideo));
  }
  OnCheckLookVideoNum();
}
