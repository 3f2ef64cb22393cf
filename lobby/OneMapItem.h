#pragma once
// One node of the lobby's level map: a level's number, its state (locked, waiting for a video,
// open, passed), the stars it earned, a big node's icon and up to six connector pieces. A tap
// previews the level or asks the lobby for the video that unlocks it. Rows are recycled, so
// every show rewrites every part the node uses.
#include <optional>
#include <string>
#include <vector>

#include "boot/mainMapXML.h"
#include "boot/mapBaseXML.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

class Image;
class RectTransform;
class Text;
class UIGameObjList;

class OneMapItem : public Behaviour<OneMapItem> {
 public:
  // Scene references, read once from the node's indexed list.
  Ref<UIGameObjList> UIGameObj;
  Ref<GameObject> oBody;
  Ref<Text> mNum;
  Ref<Image> oD0, oD1, oD2, oD3, oD4, oLink;
  Ref<GameObject> oStarList;
  Ref<Image> oTypeImg;
  Ref<RectTransform> rect, dRect0, dRect1, dRect2, dRect3, dRect4, dRectLink;
  Ref<Image> oSuoImg;
  Ref<RectTransform> rectSuo;
  Ref<GameObject> oLinkObj;
  Ref<RectTransform> rectoLinkObj;
  Ref<RectTransform> rectbg;
  Ref<Image> IconImg;
  Ref<GameObject> tBianHao;
  Ref<Image> itembg;
  Ref<GameObject> eventBut;
  Tween bEffect;
  bool mbool = false;

  Vector2 vSmallSize{200, 200};
  Vector2 vBigSize{450, 450};
  Vector3 vBigPos{125, -125, 0};
  std::optional<mapBaseXML> mMapBastXml;
  int m_nMapId = 0;
  std::optional<mainMapXML> mapBaseXml;
  std::vector<int> szDir;
  /// -1 locked, 0 waits for a video, 1 open, 2 passed.
  int nIsLuck = -1;
  Vector3 vPos{0, 0, 0};
  Vector2 vSize{60, 27};

  OneMapItem() = default;
  /// A copy (a new row from the template) sets itself up again on its first show.
  OneMapItem(const OneMapItem& other)
      : Behaviour(other),
        vSmallSize(other.vSmallSize),
        vBigSize(other.vBigSize),
        vBigPos(other.vBigPos) {}
  void remapReferences(const CloneMap& map) override;

  /// Shows the chapter cell `nMapId` (1-based, four to a row).
  void UpdateShow(int nMapId);
  int GetMapId() const { return m_nMapId; }
  void OnClickEvent();
  /// The unlock video has ended: the node takes taps again.
  void OnAdsOver();
  /// 0 to 3 stars for `nSorce` by the level's thresholds.
  int GetNowSorceStarNum(int nSorce) const;
  void UpdateStar(int nSorce);
  void OnShowLuckTypeIcon();
  void SetShowJianTou(const std::string& sDir, Image* oDirObj, RectTransform* dRect, int nType);
  void OnStart();
  void InItMapItem();

 private:
  void ShowBackground(const char* sprite, float alpha);
  void Pulse(bool on);
  /// The chapter entry as the game shares it (the luck-type rewrite goes there).
  mainMapXML* SharedEntry() const;
  int LuckType() const;
  void Preview();
};
