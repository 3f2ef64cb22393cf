// The overlay's bottom bars and buttons: props, recall and undo during a shot, the fine-aim
// slider, the pause and the hint bubble.
#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "hud/OneSkillCon.h"
#include "hud/gameBodyUI.h"
#include "lobby/SliderEventCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIShuoMingCon.h"
#include "lobby/UIStore.h"
#include "lobby/UIWindow.h"
#include "profile/NetLiving.h"
#include "services/AnddroidParm.h"
#include "util/Fun.h"

namespace {
// The undo costs as many diamonds as the default level-up reward, or nothing without the service
// object.
int undoPrice() {
  return AnddroidParm::inst ? AnddroidParm::inst->lvupRewardNumDefault : 0;
}
}  // namespace

void gameBodyUI::WireButtons() {
  UIClick::On(xhzd_but.get(), [this] { OnCallBackButtle(); });
  UIClick::On(sydjbut.get(), [this] { OnCallBackGame(); });
  // The guide closes before the slider appears, because its sweep sets the aim line on every step
  // and would compete with the player's own aim.
  UIClick::On(yaoganbut.get(), [this] {
    OnCloseGuideEvent();
    UIWindow::PlayUiSound("changeui");
    OnChangeList(2);
  });
  UIClick::On(fanhuibut.get(), [this] {
    UIWindow::PlayUiSound("changeui");
    OnChangeList(0);
  });
  UIClick::On(paushbut.get(), [this] { OnPaushBut(); });
  UIClick::On(shuomingbut.get(), [this] {
    OnCloseGuideEvent();
    if (UIShuoMingCon::inst) UIShuoMingCon::inst->OpenUI(hero);
  });
  UIClick::On(msgUiBut.get(), [this] { OnCloseMsgUI(); });
  UIClick::On(oGuideBut.get(), [this] { OnCloseGuideEvent(); });
  if (oMsgUi) oMsgUi->SetActive(false);
}

// Picks the bottom bar: 0 props, 1 recall and undo, 2 the fine-aim slider. The undo button is
// refreshed before its bar is shown, so that it never appears with an old price.
void gameBodyUI::OnChangeList(int nTtype) {
  if (nTtype == 1) ShowHuiTuiBut();
  if (oGameItemList) oGameItemList->SetActive(nTtype == 0);
  if (oCallBackItemList) oCallBackItemList->SetActive(nTtype == 1);
  if (oYgList) oYgList->SetActive(nTtype == 2);
  // Fine aiming is for the next volley: over one in flight the slider steered the balls not yet
  // fired, and its BACK brought the props bar into the volley (extra balls then held it open).
  if (yaoganbut) yaoganbut->SetActive(nTtype != 1);
  if (nTtype == 2 && ygSliderCon) ygSliderCon->InitValue();
}

void gameBodyUI::OnChangeButStat(bool mbool) {
  for (auto& [id, skill] : szAllSkillCon)
    if (skill) skill->UpdateButStat(true);
  UIClick::SetInteractable(xhzd_but.get(), mbool);
  UIClick::SetInteractable(sydjbut.get(), mbool);
}

void gameBodyUI::SetCallBackButStat(bool mbool) {
  UIClick::SetInteractable(sydjbut.get(), mbool);
}

// Decides whether undo is offered and how it is paid, and leaves the choice in nCallBackType for
// OnCallBackGame. Diamonds come first, then a ready video, then the shop. With a price of 20 and
// 15 diamonds held, the type is 1 if RewardVideo is set and 2 if not. Rainbow levels have no undo.
void gameBodyUI::ShowHuiTuiBut() {
  GameObject* undo = sydjbut.get();
  if (!undo) return;
  const bool rainbow = mapBaseXmlDict && mapBaseXmlDict->nRainbowMap != 0;
  if (rainbow || !GameContrl::inst || GameContrl::inst->bIsCallBack != 1) {
    undo->SetActive(false);
    return;
  }
  undo->SetActive(true);
  const int price = undoPrice();
  if (hero && hero->userData.diamond >= price) {
    if (tHtNum) tHtNum->text = std::to_string(price);
    if (htIcon) htIcon->sprite = Fun::GetSprite("UI/image/zs");
    nCallBackType = 0;
  } else if (RewardVideo) {
    if (htIcon) htIcon->sprite = Fun::GetSprite("UI/image/gameui/shipin");
    if (tHtNum) tHtNum->text = Language::GetLang(4012);
    nCallBackType = 1;
  } else {
    // The colour tag turns the price red to show that the diamonds don't cover it.
    if (tHtNum) tHtNum->text = "<color=#ff0000>" + std::to_string(price) + "</color>";
    if (htIcon) htIcon->sprite = Fun::GetSprite("UI/image/zs");
    nCallBackType = 2;
  }
}

void gameBodyUI::OnCallBackButtle() {
  if (GameContrl::inst) GameContrl::inst->OnCallBackAllButtle();
  // One recall per enabling: the button stays off until OnChangeButStat(true) turns it on again.
  UIClick::SetInteractable(xhzd_but.get(), false);
}

void gameBodyUI::OnCallBackGame() {
  GameContrl* game = GameContrl::inst;
  if (!game) return;
  UIClick::SetInteractable(sydjbut.get(), false);
  // Play is held at 2 while the payment is settled, which also makes OnPaushBut refuse.
  game->nStartGame = 2;
  // The diamonds are taken inside the condition, so the level is restored only once subDiamond
  // reports 1. A refused payment or a missing hero falls through to the shop, as type 2 does.
  if (nCallBackType == 0 && hero && hero->subDiamond(undoPrice(), "callbackgame") == 1) {
    game->OnCallBackLastGame();
  } else if (nCallBackType == 1) {
    OnLookVideo(6, 0);
  } else {
    OpenStoreFromLevel();
  }
}

void gameBodyUI::OpenStoreFromLevel() {
  // The level waits behind the shop, which gives it back when it closes.
  if (GameContrl::inst) GameContrl::inst->nStartGame = 2;
  if (!UIStore::inst) return;
  UIStore::inst->OnShowStore(hero, 1);
  UIStore::inst->bHoldsLevel = true;
}

void gameBodyUI::OnPaushBut() {
  GameContrl* game = GameContrl::inst;
  // The pause is refused when a result is up, while the board moves, and in any state but 1, which
  // includes the hold set for an undo or the shop.
  if (!game || game->bIsResult || game->bMoveEffect || game->nStartGame != 1) return;
  OnCloseGuideEvent();
  // Sparks in flight are ended before the window covers the level.
  StopAddScoreEffect();
  OnPlayResultUI(2);
}

void gameBodyUI::OnUpdateSkIllData() {
  if (!oGameItemList || !gameRoot::inst) return;
  const int rainbow = mapBaseXmlDict ? mapBaseXmlDict->nRainbowMap : 0;
  // Buttons are matched to props by name, skill_1 to skill_5; an id lacking its button or its
  // table row is skipped. The component is added on the first pass and reused later, so repeated
  // calls only refresh the data.
  for (int id = 1; id <= 5; ++id) {
    Transform* button = oGameItemList->transform().Find("skill_" + std::to_string(id));
    const daojuXML* prop = gameRoot::inst->dapjuXmlDict.find(id);
    if (!button || !prop) continue;
    OneSkillCon* skill = button->gameObject()->GetComponent<OneSkillCon>();
    if (!skill) skill = button->gameObject()->AddComponent<OneSkillCon>();
    skill->OnShowData(*prop, hero, rainbow);
    szAllSkillCon[id] = skill;
  }
}

void gameBodyUI::ShowMsgUI(const std::string& text) {
  if (tMsgText) tMsgText->text = text;
  if (oMsgUi) oMsgUi->SetActive(true);
}

void gameBodyUI::OnCloseMsgUI() {
  if (oMsgUi) oMsgUi->SetActive(false);
  // Emptied so that the old hint isn't kept behind the hidden bubble.
  if (tMsgText) tMsgText->text.clear();
}
