#pragma once
// One prop button of the skills bar: locked, unlimited on its unlock level, owned with its
// count, free through a video once a day, or for sale; a tap uses the prop on the board.
#include "boot/daojuXML.h"
#include "engine/core/GameObject.h"

class Image;
class NetLiving;
class Text;

class OneSkillCon : public Behaviour<OneSkillCon> {
 public:
  bool mbool = false;
  Ref<GameObject> addbullet_but;
  Ref<Image> addbulletimg;
  Ref<Image> addbulletbgicon;
  Ref<GameObject> UnaddbulletImage;
  Ref<GameObject> addbulletlist;
  Ref<GameObject> addbulleticon;
  Ref<Text> addbulletnum;
  Ref<GameObject> oFree;
  Ref<GameObject> oMask;
  Ref<Image> maskImg;
  daojuXML skillXml;
  NetLiving* hero = nullptr;
  int nSkillIndex = 0;
  int nSkillStat = 0;
  int nRainbowMap = 0;
  bool bMaskCd = false;
  float fMaskLong = 1;
  float dur = 0;

  void Update() override;
  void remapReferences(const CloneMap& map) override;

  void OnShowData(const daojuXML& xml, NetLiving* net, int rainbow);
  /// 0 locked, 1 unlimited, 2 owned, 3 free by video, 4 for sale; shows it.
  int GetSkillStart();
  void OnClickEvent();
  /// 0 spends one, -1 uses without spending.
  void OnUseSkill(int nType);
  void OnPlayAds();
  void UpdateButStat(bool mbool);
  /// True while the button takes taps.
  bool interactable() const;

 private:
  void OnStart();
  void Act();
  void Show(int state);
};
