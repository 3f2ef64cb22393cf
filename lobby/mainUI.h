#pragma once
// The lobby: the level map as a scrolling list of rows (four nodes to a row), the diamond count
// on top and the window buttons below. A tapped node previews its level on the board behind
// the lobby (preview mode: start button and the extra-ball video); starting hands the level
// to the gameplay controller, and leaving a level brings the map back scrolled to it.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

class Image;
class LoopListView;
class LoopListViewItem;
class NetLiving;
class OneMapItem;
class Text;
class UIGameObjList;

class mainUI : public Behaviour<mainUI> {
 public:
  static inline mainUI* inst = nullptr;
  static constexpr int kItemCountPerRow = 4;

  // Scene references, read from the lobby's indexed list when it is created.
  Ref<UIGameObjList> UIGameObj;
  Ref<GameObject> beginGameBut, startbutObj, DownButList, tqbut, tqRed, lbbut, lbredimg;
  Ref<Text> tStartTxt;
  Ref<GameObject> XingBut, XingIcon, XingRed;
  Ref<Text> TxingTime;
  Ref<LoopListView> mLoopListView;
  Ref<GameObject> topObj;
  Ref<Text> zsNum;
  Ref<GameObject> addzsbut, shezhibut, setupUI, oAddImg, oAddButtle, oAddButtleLuck;
  Ref<Image> oAddButtleImg, oAddIcon;
  Ref<GameObject> tJzzTxt;
  Ref<GameObject> mLoopListViewContent;
  /// Leaves preview mode for the map without starting (our own control; Escape does the same).
  Ref<GameObject> backBut;
  Tween startbutEffect;

  int m_nSelectItemLevel = 0;
  std::shared_ptr<NetLiving> hero;
  Ref<OneMapItem> onemapitem;
  bool RewardVideo = false;
  float fRewardVideoTime = 0;
  float fCheckTime = 0;
  /// Seconds left to the next local midnight at the last countdown tick.
  double _Xingspan = 0;
  int nStarEffect = 0;
  float fStarDur = 0;
  float fStarMove = 0.5f;
  Vector3 vXingStart{1, 1, 1};
  Vector3 vXingEnd{1, 1, 1};
  float fStarRoundDur = 0;
  float fStarMoveRound = 5;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OpenMainUI();
  /// Map mode: 0 builds the list, 1 refreshes it (back from a level).
  void OnCreateList(int nType);
  LoopListViewItem* OnGetItemByIndex(LoopListView* listView, int index);
  /// Preview mode for `nLevel`, whose board the controller has just laid out.
  void OnCheckMainShow(int nLevel);
  void OnStartGame();
  void OnLuckAdsMap(OneMapItem* oneitem);
  /// Outcome of a type 9 (extra balls) or 10 (level unlock) video: 1 watched, else -1.
  void OnLookVideoBack(int ad, int nAdsType, int nAdsParam);
  void UpdateDiamondNum();
  void UpdateShowXingBut();
  void OnCheckStoreHongDian();
  void CheckRewardVideoStat();
  /// Back from preview mode to the map, as it was.
  void OnBackToMap();

  /// The map row that chapter cell `c` scrolls to (one row above the cell's, never above 0).
  static int ScrollRowOf(int c);
  /// Rows of a map with `entries` chapter cells.
  static int RowCount(int entries);
  bool InPreview() const;
  /// Seconds from `now` (local time) to the next local midnight.
  static double SecondsToMidnight();

 private:
  // The map with its bars; the preview's Start, +5 and back buttons hidden.
  void ShowMapControls();
  void SetUp();
  void OnAddButtleVideo();
  /// Opens the consent window once when the scene asks for it, after any gift's pop-up.
  void CheckOpenGdpr();
  void CheckStarTime();
  void CheckStarEffect();
  void StopStarEffect();
  void ShowCountdown(double seconds);
  bool m_cameraMoving = false;
};
