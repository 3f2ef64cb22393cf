/*
 * Runs the settings window: the switches kept in the player's record, the music, the frame-rate
 * display and the way to the consent window. The kSwitches table drives both the wiring in SetUp
 * and the display in ShowState, so one row describes a whole switch. A click on a switch changes
 * the record, redraws the buttons through ShowState and saves at once.
 */
#include "lobby/UISetupUI.h"

#include "audio/CSoundManager.h"
#include "boot/FPS.h"
#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/ui/Text.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIWindow.h"
#include "profile/NetLiving.h"

// Each row joins positions in the UIGameObjList with a text id and the UserData field it sets.
// Click actions keep references to these rows, so the table must outlive them, as a static one
// does.
const UISetupUI::Switch UISetupUI::kSwitches[4] = {
    {2, 3, 4, 1001, &UserData::setupSound},
    {5, 6, 7, 1002, &UserData::setupVibrate},
    {8, 9, 10, 1003, &UserData::setupQuality},
    {13, 14, 15, 1012, &UserData::setupFog},
};

void UISetupUI::Awake() {
  inst = this;
  // Built shown so that it registers; hidden until opened.
  gameObject()->SetActive(false);
}

void UISetupUI::OnDestroy() {
  if (inst == this) inst = nullptr;
}

UIWindow* UISetupUI::window() {
  UIWindow* w = gameObject()->GetComponent<UIWindow>();
  return w ? w : gameObject()->AddComponent<UIWindow>();
}

void UISetupUI::SetUp() {
  if (mbool) return;
  mbool = true;
  UIGameObjList* list = gameObject()->GetComponent<UIGameObjList>();
  if (!list) list = gameObject()->AddComponent<UIGameObjList>();
  UIGameObj = list;
  if (Text* title = list->Get<Text>(0)) title->text = Language::GetLang(1000);
  UIClick::On(list->Get_GameObj(1), [this] { OnClose(); });
  for (const Switch& s : kSwitches) {
    if (Text* label = list->Get<Text>(s.label)) {
      label->text = Language::GetLang(s.textId);
      // The Japanese words are longer than the space for them.
      if (globalData::lang == "ja" && (s.textId == 1001 || s.textId == 1002)) label->fontSize = 36;
    }
    UIClick::On(list->Get_GameObj(s.offButton), [this, &s] { SetSwitch(s, 0); });
    UIClick::On(list->Get_GameObj(s.onButton), [this, &s] { SetSwitch(s, 1); });
  }
  UIClick::On(list->Get_GameObj(12), [this] { OnFpsBut(); });
  if (Text* label = list->Get<Text>(kMusicLabel)) label->text = Language::GetLang(1013);
  UIClick::On(list->Get_GameObj(kMusicOff), [this] { SetMusic(false); });
  UIClick::On(list->Get_GameObj(kMusicOn), [this] { SetMusic(true); });
  // The consent answer can be given again, as the consent window's details promise.
  UIClick::On(list->Get_GameObj(16), [] {
    if (UICanvasCon::inst) UICanvasCon::inst->OpenGdprWin(1);
  });
  UIWindow* w = window();
  w->oBody = list->Get_GameObj(11);
  w->bFitWideScreen = false;
  w->onBack = [this] { OnClose(); };
}

void UISetupUI::OpenUI(NetLiving* net) {
  hero = net;
  SetUp();
  // Refreshed on every opening, after hero is set, because the switch states are read from that
  // player.
  ShowState();
  window()->OpenWindow();
}

void UISetupUI::OnClose() {
  window()->CloseWindow();
}

// Shows one button of each pair, the one that changes the current state: a field of 1 shows the
// off button and hides the on button. Music comes first because it needs no player; without a
// sound manager it counts as on.
void UISetupUI::ShowState() {
  const bool music = !CSoundManager::Instance || CSoundManager::Instance->isMusicOn();
  if (GameObject* off = UIGameObj->Get_GameObj(kMusicOff)) off->SetActive(music);
  if (GameObject* on = UIGameObj->Get_GameObj(kMusicOn)) on->SetActive(!music);
  if (!hero) return;
  for (const Switch& s : kSwitches) {
    const bool on = hero->userData.*s.field == 1;
    if (GameObject* off = UIGameObj->Get_GameObj(s.offButton)) off->SetActive(on);
    if (GameObject* onButton = UIGameObj->Get_GameObj(s.onButton)) onButton->SetActive(!on);
  }
}

void UISetupUI::SetSwitch(const Switch& s, int value) {
  if (!hero) return;
  hero->userData.*s.field = value;
  // Only the sound field is applied from here; for the others this method just stores the value.
  if (s.field == &UserData::setupSound) hero->applySoundSetting();
  ShowState();
  SaveRecord();
}

// The sound manager holds the music state, not the player's record, so ShowState reads it back
// from there.
void UISetupUI::SetMusic(bool on) {
  if (CSoundManager* manager = CSoundManager::Instance) {
    if (on)
      manager->openMusic();
    else
      manager->closeMusic();
  }
  ShowState();
}

void UISetupUI::OnFpsBut() {
  FPS* fps = gameRoot::inst ? gameRoot::inst->fps.get() : nullptr;
  if (!fps) return;
  fps->showFps = !fps->showFps;
  // The display is toggled even without a player; the record's copy, 1 or 0, is written only when
  // there is one.
  if (hero) hero->userData.fpsShow = fps->showFps ? 1 : 0;
  SaveRecord();
}

// A setting must survive the game being killed before its next timed save.
void UISetupUI::SaveRecord() {
  if (gameRoot::inst) gameRoot::inst->saveData();
}
