#pragma once
// One row of the ball-skins list: icon, name, stars, description, and the button that buys the
// skin or puts it in use; the row itself and its view button open the skin window.
#include <optional>

#include "boot/ButtleXML.h"
#include "engine/core/GameObject.h"

class Image;
class RawImage;
class Text;
class UIGameObjList;

class OneButtleCon : public Behaviour<OneButtleCon> {
 public:
  Ref<UIGameObjList> UIGameObj;
  Ref<RawImage> icon;
  Ref<Text> tName;
  Ref<GameObject> oStarList;
  Ref<GameObject> oStar;
  Ref<GameObject> oZsIcon;
  Ref<Text> tPrice;
  Ref<Text> tDesc;
  Ref<Text> tState;
  Ref<GameObject> oPrice;
  Ref<GameObject> bBuyBut;
  Ref<GameObject> bLookBut;
  std::optional<ButtleXML> buttlexml;
  /// Set-up done.
  bool mbool = false;

  /// Fills the row for `xml`, with the player's ownership and skin in use.
  void OnShowUI(const ButtleXML& xml);
  /// The buy button: buys a skin for sale, puts an owned one in use.
  void OnUseItem();
  /// Opens the skin window for the row's skin.
  void OnLookItem();

 private:
  void Init();
  void SetSprites(const char* background, const char* buttons);
  int m_nNameSize = 0;
  int m_nStateSize = 0;
};
