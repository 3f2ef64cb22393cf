/*
 * Switches the lobby between the scrolling level map and the preview of one level, and starts the
 * previewed level. SetUp binds the controls by index, OpenMainUI fills in the texts and builds the
 * map, and OnCheckMainShow swaps the map for the preview controls. From there OnStartGame passes
 * the level to GameContrl, or OnBackToMap returns to the map; both set m_nSelectItemLevel, the
 * previewed level, back to 0. Video outcomes come in through OnLookVideoBack, while Update polls
 * for an available video, the pending consent question and the star button.
 */
#include "lobby/mainUI.h"

#include <algorithm>
#include <cmath>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "gameplay/AddItemEffectCon.h"
#include "gameplay/GameContrl.h"
#include "lobby/OneMapGroup.h"
#include "lobby/OneMapItem.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UISetupUI.h"
#include "lobby/UIStore.h"
#include "profile/NetLiving.h"
#include "services/AdsManager.h"
#include "services/CAnalytics.h"
#include "services/CNorvik.h"
#include "util/Fun.h"

namespace {
void show(const Ref<GameObject>& go, bool visible) {
  if (GameObject* o = go.get(); o && o->activeSelf() != visible) o->SetActive(visible);
}
int mapEntries() {
  return gameRoot::inst ? static_cast<int>(gameRoot::inst->mainMapListXMLDict.size()) : 0;
}
void caption(const Ref<GameObject>& button, int textId) {
  if (!button) return;
  if (Transform* label = button->transform().Find("caption"))
    if (auto* text = label->gameObject()->GetComponent<Text>())
      text->text = Language::GetLang(textId);
}
int startFontSize(const std::string& lang) {
  if (lang == "ko" || lang == "fr" || lang == "it" || lang == "pt" || lang == "es") return 70;
  if (lang == "ru") return 55;
  if (lang == "de") return 65;
  return 90;
}
}  // namespace

void mainUI::Awake() {
  inst = this;
  SetUp();
}

void mainUI::OnDestroy() {
  // A newer lobby may have registered itself already, and it must stay registered.
  if (inst == this) inst = nullptr;
}

void mainUI::Start() {
  // The service reports type, parameter, code, while OnLookVideoBack takes the code first.
  if (CNorvik* ads = CNorvik::inst)
    ads->setReceiver(CNorvik::Receiver::Lobby,
                     [this](int type, int param, int code) { OnLookVideoBack(code, type, param); });
}

void mainUI::SetUp() {
  UIGameObj = gameObject()->GetComponent<UIGameObjList>();
  UIGameObjList* list = UIGameObj.get();
  if (!list) return;
  beginGameBut = list->Get_GameObj(0);
  UIClick::On(beginGameBut.get(), [this] { OnStartGame(); });
  startbutObj = list->Get_GameObj(1);
  if (GameObject* start = startbutObj.get()) {
    tStartTxt = start->GetComponentInChildren<Text>();
    start->SetActive(false);
    start->transform().setLocalScale(Vector3(1));
    // Created once and paused: 0.5 s up to 1.2 and 0.5 s back, without end. The preview plays it
    // and leaving the preview pauses it.
    startbutEffect = Tween::Scale(start->transform(), Vector3(1.2f, 1.2f, 1), 0.5f)
                         .SetLoops(-1, LoopType::Yoyo)
                         .Pause();
  }
  DownButList = list->Get_GameObj(2);
  tqbut = list->Get_GameObj(3);
  UIClick::On(tqbut.get(), [] {
    if (UICanvasCon::inst) UICanvasCon::inst->OpenButtleWin();
  });
  tqRed = list->Get_GameObj(4);
  lbbut = list->Get_GameObj(5);
  UIClick::On(lbbut.get(), [] {
    if (UICanvasCon::inst) UICanvasCon::inst->OnStroeUI();
  });
  lbredimg = list->Get_GameObj(6);
  show(lbredimg, false);
  XingBut = list->Get_GameObj(13);
  UIClick::On(XingBut.get(), [] {
    if (UICanvasCon::inst) UICanvasCon::inst->OpenStarRewardWin(0);
  });
  XingIcon = list->Get_GameObj(14);
  XingRed = list->Get_GameObj(15);
  TxingTime = list->Get<Text>(16);
  mLoopListView = list->Get<LoopListView>(17);
  if (LoopListView* view = mLoopListView.get())
    view->InitListView(mapEntries() > 0 ? RowCount(mapEntries()) : 0,
                       [this](LoopListView* lv, int index) { return OnGetItemByIndex(lv, index); });
  topObj = list->Get_GameObj(18);
  zsNum = list->Get<Text>(19);
  addzsbut = list->Get_GameObj(20);
  UIClick::On(addzsbut.get(), [] {
    if (UICanvasCon::inst) UICanvasCon::inst->OnStroeUI();
  });
  UIClick::SetInteractable(addzsbut.get(), false);
  shezhibut = list->Get_GameObj(21);
  UIClick::On(shezhibut.get(), [this] {
    if (UISetupUI::inst) UISetupUI::inst->OpenUI(hero.get());
  });
  setupUI = list->Get_GameObj(22);
  show(setupUI, false);
  oAddImg = list->Get_GameObj(23);
  show(oAddImg, false);
  oAddButtle = list->Get_GameObj(24);
  oAddButtleImg = list->Get<Image>(24);
  UIClick::On(oAddButtle.get(), [this] { OnAddButtleVideo(); });
  show(oAddButtle, false);
  oAddButtleLuck = list->Get_GameObj(25);
  show(oAddButtleLuck, false);
  tJzzTxt = list->Get_GameObj(26);
  show(tJzzTxt, false);
  oAddIcon = list->Get<Image>(27);
  backBut = list->Get_GameObj(28);
  UIClick::On(backBut.get(), [this] { OnBackToMap(); });
  show(backBut, false);
  mLoopListViewContent = list->Get_GameObj(34);
}

// Rounds up, so 9 entries need 3 rows and 8 need 2; a negative count gives 0.
int mainUI::RowCount(int entries) {
  return (std::max(0, entries) + kItemCountPerRow - 1) / kItemCountPerRow;
}

// Cells count from 1. Cell 9 gives 9 / 4 = 2, less one is row 1; cell 8 also gives 2, but it
// closes the row before, so it drops to 1 and then to 0. Cells 0 to 8 all yield 0.
int mainUI::ScrollRowOf(int c) {
  int r = c / kItemCountPerRow;
  if (c % kItemCountPerRow == 0 && c > 3) --r;
  if (r > 0) --r;
  return r;
}

void mainUI::OpenMainUI() {
  // Comes first, since the diamond count, the red dot and the list below read the profile from
  // `hero`.
  hero = gameRoot::inst ? gameRoot::inst->HeroPlayer : nullptr;
  if (GameObject* text = tJzzTxt.get())
    if (Text* label = text->GetComponentInChildren<Text>()) label->text = Language::GetLang(4010);
  if (tStartTxt) {
    tStartTxt->text = Language::GetLang(7001);
    tStartTxt->fontSize = startFontSize(globalData::lang);
  }
  caption(tqbut, 10023);
  caption(lbbut, 4004);
  caption(XingBut, 8001);
  caption(shezhibut, 1000);
  UpdateDiamondNum();
  OnCheckStoreHongDian();
  OnCreateList(0);
}

void mainUI::ShowMapControls() {
  show(startbutObj, false);
  show(oAddButtle, false);
  show(backBut, false);
  if (mLoopListView) show(Ref<GameObject>(mLoopListView->gameObject()), true);
  show(DownButList, true);
  show(topObj, true);
}

void mainUI::OnCreateList(int nType) {
  if (!hero && gameRoot::inst) hero = gameRoot::inst->HeroPlayer;
  const int target = hero ? (hero->userData.lv != 0 ? hero->userData.lv : hero->userData.nowLv) : 0;
  ShowMapControls();
  if (LoopListView* view = mLoopListView.get()) {
    // Type 0 sets the row count anew; any other type keeps the count, refreshes the rows on show
    // and lets the canvas check for flying stars.
    if (nType == 0) {
      view->SetListItemCount(RowCount(mapEntries()), true);
    } else {
      view->RefreshAllShownItem();
      if (UICanvasCon::inst) UICanvasCon::inst->CheckFlyStarToBox(Vector3(0));
    }
    // The scroll row comes from the entry's `id`, not from the level number; a level without an
    // entry is not scrolled to.
    if (const mainMapXML* entry =
            gameRoot::inst ? gameRoot::inst->AllMainMapLuckDict.find(target) : nullptr)
      view->MovePanelToItemIndex(ScrollRowOf(entry->id), 0);
  }
  if (GameContrl::inst) GameContrl::inst->ChangeMainCamera(target);
  UpdateShowXingBut();
  CheckOpenGdpr();
}

// Called from Update as well as from OnCreateList, so a question held back by the login or the
// gift is tried again each frame.
void mainUI::CheckOpenGdpr() {
  gameRoot* root = gameRoot::inst;
  UICanvasCon* canvas = UICanvasCon::inst;
  if (!root || !root->isOpenGdpr || !canvas) return;
  // The login ends with the day's gift, whose pop-up draws over every window: the question waits
  // until both are over.
  if (root->bootState != BootState::Finished) return;
  if (canvas->uiItemEffectCon && canvas->uiItemEffectCon->gameObject()->activeSelf()) return;
  canvas->OpenGdprWin(1);
  // Cleared only after the window was asked to open, so the question is not lost while it waits.
  root->isOpenGdpr = false;
}

LoopListViewItem* mainUI::OnGetItemByIndex(LoopListView* listView, int index) {
  if (index < 0 || !listView) return nullptr;
  LoopListViewItem* item = listView->NewListViewItem("RowPrefab");
  if (!item) return nullptr;
  if (!item->isInitHandlerCalled) item->isInitHandlerCalled = true;
  if (auto* row = item->gameObject()->GetComponent<OneMapGroup>())
    row->UpdateShow(index, kItemCountPerRow);
  return item;
}

bool mainUI::InPreview() const {
  return startbutObj && startbutObj->activeSelf();
}

void mainUI::OnCheckMainShow(int nLevel) {
  m_nSelectItemLevel = nLevel;
  if (mLoopListView) show(Ref<GameObject>(mLoopListView->gameObject()), false);
  show(DownButList, false);
  show(topObj, false);
  show(oAddButtle, true);
  CheckRewardVideoStat();
  // The extra balls belong to one preview; those of an earlier one must not carry over.
  if (hero) hero->m_nAdsAddButtleNum = 0;
  show(startbutObj, true);
  show(backBut, true);
  Camera* camera = gameRoot::inst ? gameRoot::inst->mainCamera.get() : nullptr;
  const mainMapXML* entry =
      gameRoot::inst ? gameRoot::inst->AllMainMapLuckDict.find(nLevel) : nullptr;
  if (!camera || !entry) {
    startbutEffect.Play();
    return;
  }
  // Blocks OnStartGame until the move completes. Earlier tweens on the camera are killed before
  // the new ones start, or both would pull at it.
  m_cameraMoving = true;
  Tween::KillTweensOf(camera->transform());
  Tween::Move(camera->transform(), entry->vCamera, 0.3f).OnComplete([this] {
    m_cameraMoving = false;
    startbutEffect.Play();
  });
  Tween::Rotate(camera->transform(), globalData::YuLanCamareRot, 0.3f);
}

void mainUI::OnStartGame() {
  // The camera still gliding onto the previewed board is the scene moving: no start yet.
  if (m_nSelectItemLevel == 0 || m_cameraMoving) return;
  const int level = m_nSelectItemLevel;
  if (gameRoot::inst && gameRoot::inst->analytic)
    gameRoot::inst->analytic->analyticBeginGame(level, 1);
  if (GameContrl::inst) GameContrl::inst->OnStartGuanKaGame(level, 1);
  // The pulse can be paused at any size, so the scale is put back to 1 for the next preview.
  if (startbutObj) startbutObj->transform().setLocalScale(Vector3(1));
  startbutEffect.Pause();
  StopStarEffect();
  // A second press finds level 0 and returns. `fCheckTime` 0 halts the star countdown until
  // UpdateShowXingBut starts it again.
  m_nSelectItemLevel = 0;
  fCheckTime = 0;
}

// The list is neither rebuilt nor scrolled, so the map reappears where the player left it.
void mainUI::OnBackToMap() {
  if (!InPreview()) return;
  m_nSelectItemLevel = 0;
  startbutEffect.Pause();
  if (startbutObj) startbutObj->transform().setLocalScale(Vector3(1));
  ShowMapControls();
  if (GameContrl::inst) GameContrl::inst->ChangeMainCamera(0);
}

void mainUI::OnLuckAdsMap(OneMapItem* oneitem) {
  onemapitem = oneitem;
  if (!oneitem) return;
  if (CNorvik::inst) {
    CNorvik::inst->OnShowRewardVideo(10, oneitem->GetMapId());
  } else {
    // Without the service the request fails through the normal outcome, so the node still gets
    // OnAdsOver.
    OnLookVideoBack(-1, 10, oneitem->GetMapId());
  }
}

void mainUI::OnAddButtleVideo() {
  // Off until the outcome arrives, so one press asks for one video; OnLookVideoBack turns it on
  // again.
  UIClick::SetInteractable(oAddButtle.get(), false);
  if (CNorvik::inst) {
    CNorvik::inst->OnShowRewardVideo(9, 0);
  } else {
    OnLookVideoBack(-1, 9, 0);
  }
}

void mainUI::OnLookVideoBack(int ad, int nAdsType, int nAdsParam) {
  if (nAdsType == 10) {
    // The node hears of the end whatever the outcome, before any early return.
    if (OneMapItem* node = onemapitem.get()) node->OnAdsOver();
    onemapitem.reset();
    if (ad != 1 || !hero) return;
    // A level without an entry gets one with 0 here; a state above 0 is already unlocked, so
    // nothing is written or previewed.
    int& state = hero->userData.mapLuckDict[nAdsParam];
    if (state > 0) return;
    state = 1;
    if (GameContrl::inst) GameContrl::inst->OnPreviewMap(nAdsParam);
  } else if (nAdsType == 9) {
    if (ad == 1) {
      // Set before the start, so that the 5 are already in the profile when the level begins.
      if (hero) hero->m_nAdsAddButtleNum = 5;
      OnStartGame();
    }
    UIClick::SetInteractable(oAddButtle.get(), true);
  }
}

void mainUI::UpdateDiamondNum() {
  if (zsNum && hero) zsNum->text = std::to_string(hero->userData.diamond);
}

void mainUI::OnCheckStoreHongDian() {
  // The shop's daily reset comes first, or the dot could reflect yesterday's count.
  if (UIStore::inst) UIStore::inst->OnCheckLookVideoNum();
  show(lbredimg, hero && hero->userData.nLookVideo > 0);
}

void mainUI::CheckRewardVideoStat() {
  fRewardVideoTime = Time::time();
  RewardVideo =
      Plumet::AdsManager::instance && Plumet::AdsManager::instance->IsAvailableRewardVideo();
  const float alpha = RewardVideo ? 1.0f : 0.3f;
  UIClick::SetInteractable(oAddButtle.get(), RewardVideo);
  if (oAddButtleImg) oAddButtleImg->color = Fun::StrToColor("ffffff", alpha);
  if (oAddIcon) oAddIcon->color = Fun::StrToColor("ffffff", alpha);
  show(oAddButtleLuck, RewardVideo);
  show(tJzzTxt, !RewardVideo);
}

void mainUI::Update() {
  CheckOpenGdpr();
  CheckStarTime();
  CheckStarEffect();
  // Looks again every 2 s only while no video is available; once one is found, the state holds
  // until the next preview asks.
  if (!RewardVideo && Time::time() - fRewardVideoTime >= 2) CheckRewardVideoStat();
}
