#pragma once
// The overlay shown while a level is played. This part holds what play and scoring need: the
// level set-up, the level intro that lets play start, the score with its flying sparks, and the
// shot count. The other controls of the overlay answer the controller's calls and do nothing
// until they are built.
#include <optional>
#include <vector>

#include "boot/mapBaseXML.h"
#include "boot/mapXML.h"
#include "engine/core/GameObject.h"

class NetLiving;
class Text;

class gameBodyUI : public Behaviour<gameBodyUI> {
 public:
  static inline gameBodyUI* inst = nullptr;

  Ref<Text> tSorceNum;
  Ref<Text> tAddSorceNum;
  Ref<GameObject> tRewardLevel_txt;  // the rainbow level's intro banner
  Ref<GameObject> oScoreItemList;    // the spark layer
  Ref<GameObject> oCloneScoreItem;   // the spark template

  NetLiving* hero = nullptr;
  std::optional<mapXML> mapXmlData;
  std::optional<mapBaseXML> mapBaseXmlDict;
  int m_nNowSorce = 0;
  int m_nFireNum = 0;
  float beginTime = 0;
  int nCallBackType = 0;
  std::vector<Ref<GameObject>> szScoreItemList;
  bool isHlszyEffect = false;
  int nGuide = 0;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Level set-up and intro.
  void SetData(const mapXML& map, NetLiving* net);
  void CheckOpenRewardMsg();

  // Score.
  void CreateAddScoreItem(Vector3 worldPosition, int nDelButtleNum, Color color);
  void AddSorceNum(int nAdd, Color color);
  void EwAddSorceNum(int nAdd);
  void UpdateSorceNum(int nNowSorce);
  int GetNowSorceStarNum(int nNowSorce) const;
  void UpdateFrieNum(int nNum);
  void StopAddScoreEffect();
  void AddScoreItemObj(GameObject* item);
  /// True while some spark is still flying or landing.
  bool scoreItemsFlying() const;

  // Controls built with the rest of the overlay; they answer now without effect.
  void OnChangeList(int nTtype);
  void OnChangeButStat(bool mbool);
  void onShowAddSpeedEffect();
  bool PlayHlszyEffect(int nUseButtleType);
  void ClearGameBody();
  void OnCloseGuideEvent();
  void OnCloseMsgUI();
  void PlayTsEffect();
  void ChangeStarUi();

 private:
  Routine RainbowIntro();
  void PlaceBanner(bool shown, float scale);
  void RefreshScore();
  Vector2 m_scoreScreenPos{0, 0};
  float m_popUntil = 0;
  float m_bonusSince = -1;
};
