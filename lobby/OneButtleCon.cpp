/*
 * Fills a row of the skins list and handles its buttons. OnShowUI() binds the child objects on
 * first use, keeps a copy of the skin's data and picks one of three looks: in use, owned or not
 * owned. The buttons work from that copy but read ownership and the skin in use again from the
 * player, so a tap is judged by the current state and not by what the row last showed.
 */
#include "lobby/OneButtleCon.h"

#include <string>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "lobby/UIButtleWinCon.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "profile/NetLiving.h"
#include "util/Fun.h"

namespace {
NetLiving* player() {
  return gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr;
}
void setSprite(GameObject* go, const std::string& path) {
  if (Image* image = go ? go->GetComponent<Image>() : nullptr) image->sprite = Fun::GetSprite(path);
}
}  // namespace

void OneButtleCon::Init() {
  // Runs once per row, since OnShowUI calls it at each fill. The indexes below must match the
  // order of the objects in the row's UIGameObjList.
  if (mbool) return;
  mbool = true;
  UIGameObjList* list = gameObject()->GetComponent<UIGameObjList>();
  if (!list) list = gameObject()->AddComponent<UIGameObjList>();
  UIGameObj = list;
  icon = list->Get<RawImage>(0);
  tName = list->Get<Text>(1);
  oStarList = list->Get_GameObj(2);
  oStar = list->Get_GameObj(3);
  if (oStar) oStar->SetActive(false);
  oZsIcon = list->Get_GameObj(4);
  tPrice = list->Get<Text>(5);
  tDesc = list->Get<Text>(6);
  tState = list->Get<Text>(7);
  oPrice = list->Get_GameObj(8);
  bBuyBut = list->Get_GameObj(9);
  bLookBut = list->Get_GameObj(10);
  // The original font sizes are kept because OnShowUI overwrites them for some languages and needs
  // them to go back.
  if (tName) m_nNameSize = tName->fontSize;
  if (tState) m_nStateSize = tState->fontSize;
  UIClick::On(gameObject(), [this] { OnLookItem(); });
  UIClick::On(bLookBut.get(), [this] { OnLookItem(); });
  UIClick::On(bBuyBut.get(), [this] { OnUseItem(); });
}

void OneButtleCon::SetSprites(const char* background, const char* buttons) {
  setSprite(gameObject(), std::string("UI/image/store/") + background);
  setSprite(bBuyBut.get(), std::string("UI/image/store/") + buttons);
  setSprite(bLookBut.get(), std::string("UI/image/store/") + buttons);
}

void OneButtleCon::OnShowUI(const ButtleXML& xml) {
  Init();
  buttlexml = xml;
  if (tName) tName->text = Language::GetLang(xml.nName);
  if (icon) icon->setTexturePath("UI/image/store/buttle/" + xml.sIcon);
  if (tDesc) tDesc->text = Language::GetLang(xml.nDesc);

  if (oStarList) {
    Transform& stars = oStarList->transform();
    // Stars made for an earlier skin are kept and reused by name. A row that showed five and now
    // needs three hides all, then shows "0", "1" and "2" again; clones are made only for missing
    // names.
    for (int i = 0; i < stars.childCount(); ++i) stars.GetChild(i)->gameObject()->SetActive(false);
    for (int i = 0; i < xml.nBallstar; ++i) {
      const std::string name = std::to_string(i);
      Transform* star = stars.Find(name);
      if (!star && oStar) {
        GameObject* made = GameObject::Instantiate(*oStar, &stars);
        made->name = name;
        made->transform().setLocalPosition(Vector3(0));
        made->transform().setLocalScale(Vector3(1));
        star = &made->transform();
      }
      if (star) star->gameObject()->SetActive(true);
    }
  }

  // A refilled row may still be locked from a skin that was in use.
  UIClick::SetInteractable(bBuyBut.get(), true);
  if (Image* background = gameObject()->GetComponent<Image>())
    background->color = Fun::StrToColor("ffffff", 1);
  NetLiving* hero = player();
  const int inUse = hero ? hero->userData.nowButtleId : -1;
  // The skin in use counts as owned even if ownsButtle does not list it.
  const bool owned = xml.id == inUse || (hero && hero->ownsButtle(xml.id));
  std::string state;
  if (owned && xml.id == inUse) {
    if (oPrice) oPrice->SetActive(false);
    state = Language::GetLang(10024);
    SetSprites("tqk3", "ls");
    UIClick::SetInteractable(bBuyBut.get(), false);
  } else if (owned) {
    if (oPrice) oPrice->SetActive(false);
    state = Language::GetLang(10025);
    SetSprites("tqk2", "hs");
  } else {
    SetSprites("tqk1", "zsb");
    // A price of -1 shows label 10026 instead of a number; for a priced skin the state text stays
    // empty.
    if (xml.nPrice == -1) {
      if (oPrice) oPrice->SetActive(false);
      state = Language::GetLang(10026);
    } else {
      if (oPrice) oPrice->SetActive(true);
      if (oZsIcon) oZsIcon->SetActive(true);
      if (tPrice) tPrice->text = std::to_string(xml.nPrice);
    }
  }
  if (tState) tState->text = state;

  const std::string& lang = globalData::lang;
  if (tName)
    tName->fontSize = lang == "fr" || lang == "es" || lang == "ru" ? 30
                      : lang == "de"                               ? 35
                                                                   : m_nNameSize;
  if (tState) tState->fontSize = lang == "fr" ? 30 : m_nStateSize;
}

void OneButtleCon::OnUseItem() {
  NetLiving* hero = player();
  if (!hero || !buttlexml) return;
  const ButtleXML& skin = *buttlexml;
  const int inUse = hero->userData.nowButtleId;
  if (skin.id == inUse) return;
  if (hero->ownsButtle(skin.id)) {
    hero->UseButtle(skin.id, "change");
    return;
  }
  // -1 is the daily gift's, never sold; nothing else at 0 or less is for sale either.
  if (skin.nPrice <= 0) return;
  // Payment comes before the skin is given: a result of 0 opens the store and ends here, so
  // GetButtle is reached only after the diamonds were taken.
  if (hero->subDiamond(skin.nPrice, "buttle_buy") == 0) {
    UIButtleWinCon::ShowStore(hero);
    return;
  }
  // The new skin is put in use at once, but only if GetButtle reports 1.
  if (hero->GetButtle(skin.id, "buttle_buy", 0) == 1) hero->UseButtle(skin.id, "buy");
}

void OneButtleCon::OnLookItem() {
  if (buttlexml && UICanvasCon::inst) UICanvasCon::inst->OpenButtleShowWin(*buttlexml, "buttlewin");
}
