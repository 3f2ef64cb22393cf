#pragma once
// A skin tile of the level's skin panel: the skin's icon and whether it is the one in play; a
// tap opens the skin window.
#include <optional>

#include "boot/ButtleXML.h"
#include "engine/core/GameObject.h"

class RawImage;
class Text;

class OneButtleShowCon : public Behaviour<OneButtleShowCon> {
 public:
  Ref<RawImage> icon;
  Ref<Text> tLabel;
  int m_nButtleID = -1;
  /// The tile's skin; none for an id the table does not offer.
  std::optional<ButtleXML> buttlexml;
  /// Set-up done.
  bool mbool = false;

  /// Shows skin `nButtleId`, labelled "in use" when it is the skin in play.
  void SetData(int nButtleId);
  /// Labels the tile "in use" when `nButtleid` is its skin.
  void ChangeUseStat(int nButtleid);
  /// Opens the skin window for the tile's skin.
  void OnClick();

 private:
  void Init();
};
