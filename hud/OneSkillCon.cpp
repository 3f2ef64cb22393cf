/*
 * Works out what a prop button may do, draws that state and carries out a tap. OnShowData binds
 * the button to a prop and a player; GetSkillStart then derives the state from the level, the
 * player's record and today's videos, and Show draws it. A tap derives the state anew and uses the
 * prop, buys it or asks for a video. Using it disables the button, and for two of the props Update
 * runs a timed mask that enables it again.
 */
#include "hud/OneSkillCon.h"

#include <algorithm>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "hud/gameBodyUI.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIWindow.h"
#include "profile/NetLiving.h"
#include "services/CAnalytics.h"
#include "util/Fun.h"

namespace {
GameObject* part(GameObject* root, const char* path) {
  Transform* found = root->transform().Find(path);
  return found ? found->gameObject() : nullptr;
}
template <class T>
T* partOf(GameObject* root, const char* path) {
  GameObject* go = part(root, path);
  return go ? go->GetComponent<T>() : nullptr;
}
void message(const std::string& text) {
  if (UICanvasCon::inst) UICanvasCon::inst->Msg(text);
}
}  // namespace

// Every Ref field of the class is listed; a new one belongs here too, or it would miss the
// remapping.
void OneSkillCon::remapReferences(const CloneMap& map) {
  map.remap(addbullet_but);
  map.remap(addbulletimg);
  map.remap(addbulletbgicon);
  map.remap(UnaddbulletImage);
  map.remap(addbulletlist);
  map.remap(addbulleticon);
  map.remap(addbulletnum);
  map.remap(oFree);
  map.remap(oMask);
  map.remap(maskImg);
}

void OneSkillCon::OnStart() {
  // OnShowData and GetSkillStart both come through here; the flag keeps the lookups and the click
  // handler to one run.
  if (mbool) return;
  mbool = true;
  GameObject* root = gameObject();
  addbullet_but = root;
  addbulletimg = partOf<Image>(root, "bg");
  addbulletbgicon = partOf<Image>(root, "Image");
  UnaddbulletImage = part(root, "unable");
  addbulletlist = part(root, "list");
  addbulleticon = part(root, "list/icon");
  addbulletnum = partOf<Text>(root, "list/num");
  oFree = part(root, "free");
  oMask = part(root, "mask");
  maskImg = partOf<Image>(root, "mask");
  if (Text* free = partOf<Text>(root, "free/freetxt")) {
    free->text = Language::GetLang(4012);
    const std::string& lang = globalData::lang;
    if (lang == "ja" || lang == "fr" || lang == "de" || lang == "it" || lang == "pt")
      free->fontSize = 26;
    else if (lang == "ru")
      free->fontSize = 24;
  }
  UIClick::On(root, [this] { OnClickEvent(); });
}

void OneSkillCon::OnShowData(const daojuXML& xml, NetLiving* net, int rainbow) {
  skillXml = xml;
  hero = net;
  nRainbowMap = rainbow;
  OnStart();
  nSkillIndex = xml.id;
  bMaskCd = false;
  UpdateButStat(true);
  GetSkillStart();
}

int OneSkillCon::GetSkillStart() {
  OnStart();
  if (oMask) oMask->SetActive(false);
  if (oFree) oFree->SetActive(false);
  if (addbulletbgicon)
    addbulletbgicon->sprite = Fun::GetSprite("UI/image/gameui/" + skillXml.sIcon);
  const int level = GameContrl::inst ? GameContrl::inst->m_nGameLevel : 0;
  const bool passed = hero && hero->CheckLevelPass(skillXml.nLockLv) == 1;
  const int* count = hero ? hero->userData.szSkillData.find(skillXml.id) : nullptr;
  int state = 0;
  // Not yet passed on its own unlock level, the prop is unlimited, whatever count is held. On
  // other levels a prop that is not passed, or has no entry in the record, stays at 0.
  if (skillXml.nLockLv == level && !passed) {
    state = 1;
  } else if (count && passed) {
    if (*count > 0) {
      state = 2;
    } else {
      UserData& record = hero->userData;
      // The first look on a new day empties the list of props already used by video, so this query
      // can change the record.
      if (!record.nDayVideoItemTime.sameDate(DateTime::Now())) {
        record.nDayVideoItemTime = DateTime::Now();
        record.szDayVideoItem.clear();
      }
      const bool usedToday = std::find(record.szDayVideoItem.begin(), record.szDayVideoItem.end(),
                                       skillXml.id) != record.szDayVideoItem.end();
      // At price 100 with 60 diamonds the result is 3 until the id is in today's list, then 4;
      // with 100 diamonds it is 4 from the start.
      state = record.diamond < skillXml.nPrice1 && !usedToday ? 3 : 4;
    }
  }
  Show(state);
  return state;
}

void OneSkillCon::Show(int state) {
  const bool locked = state == 0;
  if (addbulletimg)
    addbulletimg->sprite =
        Fun::GetSprite(locked ? std::string("UI/image/gameui/k5")
                              : "UI/image/gameui/k" + std::to_string(skillXml.id));
  if (addbulletbgicon) addbulletbgicon->gameObject()->SetActive(!locked);
  if (UnaddbulletImage) UnaddbulletImage->SetActive(locked);
  if (addbulletlist) addbulletlist->SetActive(state == 1 || state == 2 || state == 4);
  if (addbulleticon) addbulleticon->SetActive(state == 4);
  if (oFree) oFree->SetActive(state == 3);
  if (!addbulletnum) return;
  if (state == 1) addbulletnum->text = "<size=60>∞</size>";
  // State 2 comes only from GetSkillStart finding a hero and an entry, which the dereference
  // relies on.
  if (state == 2)
    addbulletnum->text = "x " + std::to_string(*hero->userData.szSkillData.find(skillXml.id));
  if (state == 4) addbulletnum->text = std::to_string(skillXml.nPrice1);
}

void OneSkillCon::OnClickEvent() {
  GameContrl* game = GameContrl::inst;
  if (!game || game->bMoveEffect || game->nStartGame != 1) return;
  // Diamonds, count or date may have changed since the button was drawn, so the state is taken
  // fresh.
  nSkillStat = GetSkillStart();
  gameBodyUI* hud = gameBodyUI::inst;
  if (nSkillStat != 0 && nRainbowMap == 1) {
    message(Language::GetLang(7003));
  } else {
    switch (nSkillStat) {
      case 0:
        message(Language::GetLang(1006, skillXml.nLockLv));
        return;
      case 1:
        OnUseSkill(-1);
        break;
      case 2:
        OnUseSkill(0);
        if (hud && hud->nGuide > 0) hud->OnCloseGuideEvent();
        break;
      case 3:
        OnPlayAds();
        break;
      case 4:
        if (!hero || hero->subDiamond(skillXml.nPrice1, "zuanshi_buy") != 1) {
          if (hud) hud->OpenStoreFromLevel();
          return;
        }
        // The bought prop is handed over and then spent at once by the same path as an owned one.
        hero->getitem(skillXml.id, 1, "zuanshi_buy", 1);
        OnUseSkill(0);
        break;
    }
  }
  if (hud) hud->OnCloseMsgUI();
}

void OneSkillCon::OnUseSkill(int nType) {
  // Any other type, such as -1 on the unlock level, skips the count and the statistics.
  if (nType == 0 && hero) {
    int& count = hero->userData.szSkillData[skillXml.id];
    count = std::max(0, count - 1);
    CAnalytics* a = gameRoot::inst ? gameRoot::inst->analytic.get() : nullptr;
    if (a) a->analyticUseItem(skillXml.id, count);
    ++hero->userData.m_nUseItemSum;
    if (a) a->WriteSingleAttrib("nUseItemSum", hero->userData.m_nUseItemSum);
  }
  UpdateButStat(false);
  GetSkillStart();
  // GetSkillStart has just hidden the mask that UpdateButStat(false) showed, so it is shown again.
  if (oMask) oMask->SetActive(true);
  Act();
}

void OneSkillCon::Act() {
  GameContrl* game = GameContrl::inst;
  if (!game) return;
  const std::string& name = gameObject()->name;
  // The effect is chosen by the object's name, not by the prop id, so renaming the object changes
  // what it does.
  if (name == "skill_1" || name == "skill_3") {
    if (name == "skill_1")
      game->OnPlayShakeEffect();
    else
      game->OnDelEndColumn();
    bMaskCd = true;
    // Update sleeps outside a cooldown, so without the wake the mask would not run down and the
    // button would stay disabled.
    wakeHooks(kUpdate);
    dur = 0;
    if (maskImg) maskImg->fillAmount = 1;
  } else if (name == "skill_2") {
    UIWindow::PlayUiSound("addbut");
    game->OnAddButtleNum();
  } else if (name == "skill_4") {
    game->RamdowDaoJu();
  } else if (name == "skill_5") {
    UIWindow::PlayUiSound("changeui");
    game->CreateTieKuaiItem();
  }
}

void OneSkillCon::OnPlayAds() {
  // Taps are off before the video is asked for, so a second tap does not ask again.
  UpdateButStat(false);
  if (gameBodyUI::inst) gameBodyUI::inst->OnLookVideo(1, skillXml.id);
}

void OneSkillCon::UpdateButStat(bool active) {
  UIClick::SetInteractable(gameObject(), active);
  if (oMask) oMask->SetActive(!active);
  if (active) bMaskCd = false;
}

bool OneSkillCon::interactable() const {
  return UIClick::IsInteractable(gameObject());
}

void OneSkillCon::Update() {
  // Only a cooldown needs frames; Act wakes the button for the next one.
  if (!bMaskCd) {
    sleepHooks(kUpdate);
    return;
  }
  dur += Time::deltaTime();
  if (oMask) oMask->SetActive(true);
  if (maskImg) maskImg->fillAmount = std::max(0.0f, 1 - dur / fMaskLong);
  // This also clears bMaskCd, so the next Update goes back to sleep.
  if (dur >= fMaskLong) UpdateButStat(true);
}
