#pragma once
// The overlay shown while a level is played: the score with its three-star bar, the bottom bars
// (props, recall and undo during a shot, the fine-aim slider), the pause, the rainbow level's
// intro, the skin effects, the hint bubble, the aiming guide, the in-level video rewards, and
// the result window with its stars.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "boot/mapBaseXML.h"
#include "boot/mapXML.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

class Image;
class NetLiving;
class OneButtleShowCon;
class OneSkillCon;
class RawImage;
class SliderEventCon;
class StarEffect;
class Text;
class UIAddStarCon;
class UIWindow;

class gameBodyUI : public Behaviour<gameBodyUI> {
 public:
  static inline gameBodyUI* inst = nullptr;

  // Top: score, star bar, bonus label, speed-up icon, intro banner.
  Ref<Text> tSorceNum;
  Ref<Image> slidervalue;
  Ref<GameObject> oStarListObj;
  Ref<GameObject> oStar2;
  Ref<GameObject> oTopUi;
  Ref<Text> tAddSorceNum;
  Ref<Image> addspeedIcon;
  Ref<GameObject> tRewardLevel_txt;
  Ref<Text> tRewardLevel_msg;
  Ref<GameObject> oScoreItemList;
  Ref<GameObject> oCloneScoreItem;

  // Bottom bars and buttons.
  Ref<GameObject> oGameItemList;
  Ref<GameObject> oCallBackItemList;
  Ref<GameObject> xhzd_but;
  Ref<GameObject> sydjbut;
  Ref<Text> tHtNum;
  Ref<Image> htIcon;
  Ref<GameObject> oYgList;
  Ref<SliderEventCon> ygSliderCon;
  Ref<GameObject> yaoganbut;
  Ref<GameObject> fanhuibut;
  Ref<GameObject> paushbut;
  /// Opens the instructions window.
  Ref<GameObject> shuomingbut;
  Ref<GameObject> oMsgUi;
  Ref<GameObject> msgUiBut;
  Ref<Text> tMsgText;

  // Skin effects.
  Ref<GameObject> oHlszy;
  Ref<GameObject> oHlszyBg;
  Ref<GameObject> oHlszyIcon;
  Ref<GameObject> oTsEffect;
  Ref<Image> oTsBg;

  // Aiming guide.
  Ref<GameObject> oGuide;
  Ref<GameObject> oGuideBut;
  Ref<GameObject> oGuideHand;
  Ref<Text> tGuide;

  // Result window.
  Ref<GameObject> oResultUI;
  Ref<GameObject> zjmbut;
  Ref<GameObject> xygbut;
  Ref<Text> tButText;
  Ref<GameObject> cxyxbut;
  Ref<GameObject> oResultList;
  Ref<GameObject> oJieSuan;
  Ref<Text> tNowLevelTxt;
  Ref<GameObject> oStartList;
  Ref<GameObject> oFuHuo;
  Ref<GameObject> oAdsBut;
  Ref<GameObject> oNoThanksBut;
  Ref<GameObject> oRewardUI;
  Ref<Text> tRewardLevel;
  Ref<Image> ItemImg;
  Ref<Text> tItemNum;
  Ref<GameObject> oRewardEffect;
  /// The daily star reward's button (opens the star-reward window) and its glow.
  Ref<GameObject> bToDayBut;
  Ref<GameObject> oToDayEffect;
  Ref<GameObject> oJdObj;
  Ref<Text> tToDayDjlq;
  Ref<Text> tToDayJinDu;
  Ref<Text> tToDayNowJinDu;
  Ref<GameObject> bFreeVideoBut;
  Ref<GameObject> oFreeHd;
  Ref<Text> tFreeNum;
  Ref<Text> tFreeRewardNum;
  Ref<GameObject> tZbzTxt;
  Ref<UIAddStarCon> uiAddStarCon;
  // The pause's way to the ball skins: a shortcut to the list and tiles of skins not owned.
  Ref<GameObject> oButtleShow;
  Ref<RawImage> oButtleImg;
  Ref<GameObject> bButtonButtle;
  Ref<Text> oButtleTxt;
  std::vector<Ref<OneButtleShowCon>> szButtleShowList;
  /// Labels whose text is a language text, filled at each level's set-up.
  std::vector<std::pair<Ref<Text>, int>> szFixedTexts;

  // State.
  NetLiving* hero = nullptr;
  std::optional<mapXML> mapXmlData;
  std::optional<mapBaseXML> mapBaseXmlDict;
  int m_nNowSorce = 0;
  int m_nFireNum = 0;
  float beginTime = 0;
  /// How the undo is paid: 0 diamonds, 1 video, 2 not affordable (the shop).
  int nCallBackType = 0;
  bool RewardVideo = false;
  float fRewardVideoTime = 0;
  std::vector<Ref<GameObject>> szScoreItemList;
  bool isHlszyEffect = false;
  std::map<int, Ref<OneSkillCon>> szAllSkillCon;
  /// Aiming guide: 0 off, 1 sweeping, 2 holding on the recommended angle.
  int nGuide = 0;
  int nOpenType = 0;
  int nNowDoubleStar = 0;
  int nIsOpenAddStar = 0;
  int m_nAddStarFlag = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  // Level set-up and intro.
  void SetData(const mapXML& map, NetLiving* net);
  void CheckOpenRewardMsg();

  // Score and star bar.
  void CreateAddScoreItem(Vector3 worldPosition, int nDelButtleNum, Color color);
  void AddSorceNum(int nAdd, Color color);
  void EwAddSorceNum(int nAdd);
  void UpdateSorceNum(int nNowSorce);
  int GetNowSorceStarNum(int nNowSorce) const;
  int GetStarSorce(int nStar) const;
  void UpdateStarNum(int nNowSorce);
  void UpdateFrieNum(int nNum);
  void StopAddScoreEffect();
  void AddScoreItemObj(GameObject* item);
  /// True while some spark is still flying or landing.
  bool scoreItemsFlying() const;

  // Bottom bars.
  void OnChangeList(int nTtype);
  void OnChangeButStat(bool mbool);
  void SetCallBackButStat(bool mbool);
  void ShowHuiTuiBut();
  /// Opens the shop over the level, holding the level until the shop closes.
  void OpenStoreFromLevel();
  void OnCallBackButtle();
  void OnCallBackGame();
  void OnPaushBut();
  void OnUpdateSkIllData();
  void OnCloseMsgUI();
  /// Shows the hint bubble with `text`.
  void ShowMsgUI(const std::string& text);

  // Effects.
  void onShowAddSpeedEffect();
  bool PlayHlszyEffect(int nUseButtleType);
  void PlayTsEffect();
  void ChangeStarUi();
  void ClearGameBody();

  // Aiming guide.
  void OnShowHandAim();
  void OnCloseGuideEvent();
  /// The tutorial window of prop `nLuckItem`, 0.5 s from now.
  void OpenGuideWin(int nLuckItem);

  // Rewarded videos asked for in a level.
  void OnLookVideo(int nAdsType, int nAdsParam);
  void OnLookVideoBack(int ad, int nAdsType, int nAdsParam);
  /// The free-diamonds video's outcome.
  void OnLookVideoBack(int ad);

  // Result window.
  void OnPlayResultUI(int nType, const std::vector<std::string>& szData = {});
  void OnCloseResultUI();
  void ResultStarNum(int nScore, int nAddStarNum, int nHighSorce);
  void DealyShowResultBut();
  void CheckToDayStarEffect();
  void PlayAddStarEffect();
  void AdsAddStarEffect();
  void OnCallBackMainui();
  void OnStartLastLevel();
  void OnAginGame();
  void OnAdsReviveEvent();
  void OnCheckLookVideoNum();
  void CheckRewardVideoStat();
  void ShowAds();
  void OnFreeVideoEvent();
  UIWindow* resultWindow() const;

  // Ball skins from the pause.
  /// Shows the skin shortcut, pulsing, with freshly drawn tiles; or hides them.
  void ShowButtleShortcut(bool shown);
  /// Up to as many skins not owned as there are tiles, drawn at random from the shown table.
  std::vector<int> RandowButtleSkin() const;
  void UpdateRandowButtleList();

 private:
  void WireButtons();
  void WireResultButtons();
  Routine RainbowIntro();
  void PlaceBanner(bool shown, float scale);
  void RefreshScore();
  void StepGuide();
  void StepRevivePulse();
  void ShowWonButtons(int labelId);
  void ShowHeldButtons();
  void HoldPlay();
  void SetGoOn(bool active, int labelId);
  void SetDailyProgress();
  /// Today's counted stars against the next tier's need, or the claim once they reach it.
  void ShowDailyCount();
  bool DailyCountReachesNextTier() const;
  /// The claim label's text and whether it replaces the progress.
  void ShowClaimLabel(bool shown, int textId);
  void StartStarGlow();
  void StopStarGlow();
  void OnBackInResult();
  void EndLevelForSave();
  StarEffect* ResultStar(int n) const;
  int StarLevel(int nScore) const;
  static int StarsOf(int score, const mapBaseXML& base);

  Vector2 m_scoreScreenPos{0, 0};
  float m_popUntil = 0;
  float m_bonusSince = -1;
  Tween m_speedTween;
  Tween m_hlszyTween;
  Tween m_tsTween;
  Tween m_starGlowPulse;
  Tween m_starGlowTurn;
  Tween m_buttlePulse;
  bool m_revivePulse = false;
  float m_pulseDur = 0;
  bool m_pulseUp = true;
  // Aiming guide sweep.
  float fEffDur = 0;
  float fEffMoveTime = 2;
  float fStart = 298;
  float fEnd = 422;
  Vector3 vStartHand{-465, 0, 0};
  Vector3 vEndHand{465, 0, 0};
  float fAimWaitTime = 0;
};
