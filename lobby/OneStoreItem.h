#pragma once
// One prop's row in the shop: icon, name, description, what the player owns, a quantity chosen
// with plus and minus (held to repeat), and the buy button with its price or unlock level.
#include <optional>
#include <string>

#include "boot/daojuXML.h"
#include "engine/core/GameObject.h"

class Image;
class NetLiving;
class Text;
class UIStore;

class OneStoreItem : public Behaviour<OneStoreItem> {
 public:
  /// Positions in the row's indexed list.
  enum Entry {
    kIcon = 0,
    kName = 1,
    kDesc = 2,
    kAdd = 3,
    kNum = 4,
    kSub = 5,
    kBuy = 6,
    kPriceGroup = 7,
    kPrice = 8,
    kLock = 9,
    kOwned = 10,
  };

  NetLiving* hero = nullptr;
  std::optional<daojuXML> xStoreXml;
  Ref<UIStore> mUiStore;
  bool mbool = false;

  Ref<Image> iIcon;
  Ref<Text> tName;
  Ref<Text> tDesc;
  Ref<GameObject> bAdd;
  /// The chosen quantity; read back from here when needed.
  Ref<Text> tNumText;
  Ref<GameObject> bSub;
  Ref<GameObject> bBuy;
  Ref<GameObject> oPriceGroup;
  Ref<Text> tPrice;
  Ref<Text> tLock;
  Ref<Text> tOwned;

  void OnSetData(NetLiving* net, const daojuXML& srorexml, UIStore* uistore);
  /// Quantity + 1, at most what the diamonds pay for (then the plus button's repeat stops).
  void OnAddItem();
  /// Quantity - 1, never below 1.
  void OnSubItem();
  /// Asks to confirm buying the chosen quantity.
  void OnBuyItem();
  /// The confirmation's OK with "quantity,price,id": "" when bought, else the warning to show.
  std::string OnOkBtn(const std::string& param);
  /// The quantity shown (1 when the text is not a number).
  int Quantity() const;

 private:
  void Load();
  void SetQuantity(int quantity);
};
