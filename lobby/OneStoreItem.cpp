/*
 * Runs one prop's row in the shop, from filling it to paying for it. OnSetData binds the player
 * and a copy of the prop, and the one-time Load wires the buttons. The chosen quantity is kept in
 * tNumText: the steppers rewrite it and OnBuyItem parses it back. Buying takes two steps:
 * OnBuyItem packs quantity, price and id into a string for the confirmation window, then OnOkBtn
 * unpacks it, charges the diamonds and grants the prop.
 */
#include "lobby/OneStoreItem.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <map>

#include "boot/Language.h"
#include "boot/globalData.h"
#include "engine/ui/EventTriggerListener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "hud/gameBodyUI.h"
#include "lobby/ButtonEvent.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIStore.h"
#include "lobby/UIYesNo.h"
#include "profile/NetLiving.h"
#include "util/Fun.h"

namespace {
/// Font sizes for the languages whose words run long; 0 keeps the layout's size.
struct RowFonts {
  int lock = 0, desc = 0, name = 0;
  bool wrapLock = false;
};
RowFonts fontsFor(const std::string& lang) {
  static const std::map<std::string, RowFonts> sizes = {
      {"ja", {28, 0, 0, false}},  {"ru", {28, 28, 0, false}}, {"fr", {32, 0, 32, true}},
      {"de", {28, 28, 0, false}}, {"it", {24, 30, 0, false}}, {"pt", {30, 30, 0, false}},
      {"es", {30, 30, 0, true}},
  };
  const auto found = sizes.find(lang);
  return found == sizes.end() ? RowFonts{} : found->second;
}

void setFont(Text* label, int size) {
  if (label && size > 0) label->fontSize = size;
}

/// "a,b,c" -> three numbers; false unless it is exactly that.
bool readParam(const std::string& param, int (&out)[3]) {
  const char* at = param.data();
  const char* end = param.data() + param.size();
  // Each number is read up to the first character that does not belong to it, which must be a
  // comma after the first two. "3,50,7" gives 3, 50 and 7; "3,50" fails for want of a second
  // comma, and "3,50,7x" fails the final end check.
  for (int i = 0; i < 3; ++i) {
    const auto [next, error] = std::from_chars(at, end, out[i]);
    if (error != std::errc()) return false;
    at = next;
    if (i < 2) {
      if (at == end || *at != ',') return false;
      ++at;
    }
  }
  return at == end;
}
}  // namespace

void OneStoreItem::Load() {
  if (mbool) return;
  mbool = true;
  UIGameObjList* list = gameObject()->GetComponent<UIGameObjList>();
  if (!list) list = gameObject()->AddComponent<UIGameObjList>();
  // A tap on the row itself also buys. OnBuyItem checks the state of bBuy, so a row that is not
  // for sale stays inert.
  UIClick::On(gameObject(), [this] { OnBuyItem(); });
  iIcon = list->Get<Image>(kIcon);
  tName = list->Get<Text>(kName);
  tDesc = list->Get<Text>(kDesc);
  bAdd = list->Get_GameObj(kAdd);
  tNumText = list->Get<Text>(kNum);
  bSub = list->Get_GameObj(kSub);
  bBuy = list->Get_GameObj(kBuy);
  UIClick::On(bBuy.get(), [this] { OnBuyItem(); });
  oPriceGroup = list->Get_GameObj(kPriceGroup);
  tPrice = list->Get<Text>(kPrice);
  tLock = list->Get<Text>(kLock);
  if (tLock) tLock->text.clear();
  tOwned = list->Get<Text>(kOwned);
  const std::pair<GameObject*, int> steppers[] = {{bAdd.get(), 1}, {bSub.get(), 0}};
  for (const auto& [button, type] : steppers) {
    if (!button) continue;
    auto* repeat = button->AddComponent<ButtonEvent>();
    repeat->onestore = this;
    repeat->m_nType = type;
    EventTriggerListener* listener = EventTriggerListener::Get(button);
    listener->onDown = [repeat](GameObject*) { repeat->LongPress(true); };
    listener->onUp = [repeat](GameObject*) { repeat->LongPress(false); };
  }
  const RowFonts fonts = fontsFor(globalData::lang);
  setFont(tLock.get(), fonts.lock);
  setFont(tDesc.get(), fonts.desc);
  setFont(tName.get(), fonts.name);
  if (fonts.wrapLock && tLock) tLock->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
}

void OneStoreItem::OnSetData(NetLiving* net, const daojuXML& srorexml, UIStore* uistore) {
  hero = net;
  xStoreXml = srorexml;
  mUiStore = uistore;
  Load();
  const daojuXML& prop = *xStoreXml;
  if (tName) tName->text = Language::GetLang(Language::TextId(prop.sName));
  if (tDesc) tDesc->text = Language::GetLang(Language::TextId(prop.sDesc));
  if (iIcon) iIcon->sprite = Fun::GetSprite("UI/image/gameui/" + prop.sIcon);
  if (tNumText) tNumText->text = "1";
  const int* owned = hero ? hero->userData.szSkillData.find(prop.id) : nullptr;
  if (tOwned) tOwned->text = std::to_string(owned ? *owned : 0);
  // For sale needs an entry in the player's prop table, where a count of 0 is enough, and level
  // nLockLv passed. A non-null owned also proves that hero is set, so hero may be used after it.
  const bool sold = owned && hero->CheckLevelPass(prop.nLockLv) == 1;
  UIClick::SetInteractable(bBuy.get(), sold);
  if (oPriceGroup) oPriceGroup->SetActive(sold);
  if (sold) {
    if (tLock) tLock->text.clear();
    if (tPrice) tPrice->text = std::to_string(prop.nPrice);
  } else if (tLock) {
    tLock->text = Language::GetLang(4023, prop.nLockLv);
  }
}

int OneStoreItem::Quantity() const {
  if (!tNumText) return 1;
  const std::string& text = tNumText->text;
  int quantity = 1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), quantity);
  // Text with anything after the number counts as unreadable: "12" gives 12, "12x" gives 1.
  return error == std::errc() && end == text.data() + text.size() ? quantity : 1;
}

void OneStoreItem::SetQuantity(int quantity) {
  if (tNumText) tNumText->text = std::to_string(quantity);
  const int price = xStoreXml ? xStoreXml->nPrice : 0;
  // Widened to 64 bits before multiplying, so a large quantity cannot overflow int.
  if (tPrice) tPrice->text = std::to_string(int64_t{quantity} * price);
}

void OneStoreItem::OnAddItem() {
  if (!xStoreXml) return;
  const int price = xStoreXml->nPrice;
  // With 250 diamonds and a price of 100 the limit is 2, so a third step is cut back to 2 and ends
  // the repeat. A price of 0 or less is kept out of the division and gives a limit of 0, which is
  // shown as quantity 1.
  const int most = price > 0 && hero ? hero->userData.diamond / price : 0;
  int quantity = Quantity() + 1;
  if (quantity > most) {
    quantity = most;
    if (ButtonEvent* repeat = bAdd ? bAdd->GetComponent<ButtonEvent>() : nullptr)
      repeat->IsStart = false;
  }
  SetQuantity(quantity <= 0 ? 1 : quantity);
}

void OneStoreItem::OnSubItem() {
  SetQuantity(std::max(Quantity() - 1, 1));
}

void OneStoreItem::OnBuyItem() {
  if (!UIClick::IsInteractable(bBuy.get()) || !xStoreXml || !UICanvasCon::inst ||
      !UICanvasCon::inst->uiYesno)
    return;
  const daojuXML& prop = *xStoreXml;
  const int quantity = Quantity();
  const std::string name = Language::GetLang(Language::TextId(prop.sName));
  // The numbers are fixed now, so OK charges what the message showed even if the row's quantity
  // changes meanwhile.
  const std::string param =
      std::to_string(quantity) + "," + std::to_string(prop.nPrice) + "," + std::to_string(prop.id);
  // The answer may come after the row is gone, so the callback tests this reference and returns
  // "-1" when it is empty.
  Ref<OneStoreItem> self(this);
  UICanvasCon::inst->uiYesno->OnShowMsg(
      Language::GetLang(4019),
      Language::GetLang(4022, int64_t{quantity} * prop.nPrice, quantity, name),
      Language::GetLang(4020),
      [self](const std::string& list) { return self ? self->OnOkBtn(list) : std::string("-1"); },
      Language::GetLang(4021), nullptr, param);
}

std::string OneStoreItem::OnOkBtn(const std::string& param) {
  int values[3];
  if (!hero || !readParam(param, values) || values[0] < 1) return "-1";
  const auto [quantity, price, id] = values;
  const int64_t cost = int64_t{quantity} * price;
  // The total must fit in int before the cast: 50000 times 50000 is 2500000000, above the limit of
  // 2147483647, and is refused. The prop is granted only after subDiamond has returned 1, so a
  // failed payment gives nothing.
  if (cost > std::numeric_limits<int>::max() ||
      hero->subDiamond(static_cast<int>(cost), "store_buy") != 1)
    return Language::GetLang(4028);
  hero->getitem(id, quantity, "store", 0);
  // Read after getitem, so the label shows the count the table now holds.
  if (tOwned) tOwned->text = std::to_string(hero->userData.szSkillData[id]);
  if (tNumText) tNumText->text = "1";
  if (tPrice) tPrice->text = std::to_string(price);
  if (hero->InGameing() && gameBodyUI::inst) gameBodyUI::inst->OnUpdateSkIllData();
  return "";
}
