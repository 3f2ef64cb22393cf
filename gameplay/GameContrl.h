#pragma once
// The gameplay controller: owns a level while it is played (the board, the launcher, the balls
// in flight, the aim line and the counters of a turn) and draws the lobby's preview of a level.
// Its operations span several files: setup and board queries (GameContrl.cpp), level start
// (_start), aiming (_aim), firing (_fire), turn resolution (_turn), the ways out of and back into
// a turn (_exit), and the board-wide effects of props, skins and special cells (_effects).
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "boot/ButtleXML.h"
#include "boot/MapLoadListener.h"
#include "boot/globalData.h"
#include "boot/mapBaseXML.h"
#include "boot/mapXML.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoardSweepGrid.h"
#include "gameplay/ItemObjCon.h"

class ButtleXML;
class NetLiving;
class Camera;
class Animator;
class TextMesh;
class ItemPoolCon;
class ButtleItemCon;

class GameContrl : public Behaviour<GameContrl>, public MapLoadListener {
 public:
  static inline GameContrl* inst = nullptr;

  // Scene objects, found by name under the controller's object.
  Ref<GameObject> oBulletList, oSenceRound, oSenceStage_1, StageItemList_1, StageBackGround_1;
  Ref<GameObject> oWall_up_1, oWall_left_1, oWall_down_1, oWall_right_1;
  Ref<GameObject> oSenceStage, ButtleItemList, oSenceButtleList;
  Ref<GameObject> itemtypelist, BulletPrefabs, TuoWeiPrefabs, PerfabList, FloorList;
  Ref<GameObject> oWarningEffect;
  Ref<Animator> warningani;
  Ref<GameObject> oAimList, oAim;
  Ref<GameObject> oButtleNumObj;
  Ref<TextMesh> textButtleNum;

  // Engine links and masks.
  Ref<Camera> mainCamera;
  Ref<ItemPoolCon> itempool;
  int nLayWall = 0;
  int layermask = 0;
  int targetmask = 0;

  // Level.
  std::optional<mapXML> mapXmlData;
  std::optional<mapBaseXML> mapBaseXmlData;
  int m_nGameLevel = 0;
  int beginGameType = 0;
  int m_nGameModeType = 0;
  int m_nStartRow = 0;
  int m_nPreviewLevel = 0;

  // Run state: nStartGame 0 idle, 1 in play, 2 held by a window.
  int nStartGame = 0;
  bool isFire = false;
  bool bIsResult = false;

  // Launcher and balls.
  Ref<GameObject> oBullet;
  Vector3 vFireInit{0, 0, 0};
  float fBulletRadius = 0.5f;
  float fMoveObjHeight = 0.5f;
  int nUseButtleType = -1;
  int nUseButtleTuoWeiType = -1;
  std::vector<Ref<GameObject>> AllButtleItemList;  // balls in flight, named "buttle_<serial>"
  // Where the balls' casts find the board: a grid of the board's pitch.
  BoardSweepGrid ballCasts{globalData::fItemSize};
  int m_nButtleBianHao = 0;

  // Cells.
  Ref<GameObject> oItemList;
  // Not bricks: they neither hold a win back nor lose at the death line.

  // Aiming and firing.
  bool activeInput = false;
  Vector3 vAimStart{0, 0, 0};
  Vector3 vScreenPoint{0, 0, 0};
  Vector3 vMoveDir{0, 0, 1};
  float angleLook = 0;
  float nCheckLong = 200;
  int m_nMaxButtleNum = 0;
  int m_nFlagButtleNum = 0;
  int m_nButtleNum = 0;
  int m_nCallBackNum = 0;
  float fMoveSpeed = 1;
  float fCheckAddSpeedTime = 0;
  int nCheckNum = 0;
  // Time in play of the volley in flight, and whether the bound already recalled its balls.
  float fVolleyPlayTime = 0;
  bool bVolleyRecalled = false;
  static constexpr float kVolleyBoundSeconds = 120;

  // Turn resolution.
  std::vector<std::pair<Ref<GameObject>, Vector3>> vMoveItemPos;
  Vector3 vStartMovePos{0, 0, 0}, vEndMovePos{0, 0, -3}, vDownMovePos{0, 0, 0};
  float dur = 0;
  bool bMoveEffect = false;
  float fDownMove = 0;
  int m_nDelButtleNum = 0;
  int bIsCallBack = 0;  // undo: 0 none, 1 a snapshot of this volley, 2 an undo or recall under way
  int m_nCloneMaxButtleNum = 0;
  Vector3 vCloneBulletPos{0, 0, 0};
  int m_nCloneGameSorce = 0;
  std::vector<ItemSnapshot> szCloneItemObjList;
  // Also kept so that an undo after the board moved does not lose the row that entered.
  int m_nCloneStartRow = 0;
  float m_fCloneDownMove = 0;

  // Board-wide effects.
  struct DaoJuRecord {
    int row = 0;
    int column = 0;
    Vector3 position{0, 0, 0};
  };
  std::optional<DaoJuRecord> szDaoJuEffect;  // the prop-ball record
  bool isMfEffect = false;
  float fShareTime = -1.0e9f;

  // The skin showcase.
  std::optional<ButtleXML> mapButtleXml;  // the skin being shown
  int nCreateSenceButtleNum = 0;          // showcase balls still to be made
  int nCreateButtleID = -1;               // their skin; -1 when idle
  int nCreateTuoWeiID = -1;               // their trail; -1 when idle

  // Creation (GameContrl.cpp).
  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnLoadOk();
  std::optional<mapBaseXML> GetMapBaseData(int level) const;
  bool IsRainbowLevel() const { return mapBaseXmlData && mapBaseXmlData->nRainbowMap == 1; }

  // Board queries.
  /// GetRayObjList's `nType`: the places looked at.
  enum RayLine : int { kRayRow = 0, kRayColumn = 1, kRayRowAndColumn = 2, kRayPlace = 3 };
  /// GetRayObjList's `isdj`: which cells on them.
  enum RayCells : int { kRayBricks = 0, kRayAllCells = 1, kRayBreakable = 2 };
  /// Cells in row `z` and/or column `x` (board coordinates), as `nType` and `isdj` say.
  std::vector<ItemObjCon*> GetRayObjList(float z, float x, int nType, int isdj) const;
  std::vector<ItemObjCon*> GetItemTypeList() const;
  std::vector<ItemObjCon*> GetAllUsedObjList() const;
  float GetMixColumn() const;
  std::vector<std::pair<std::string, ItemObjCon*>> szFindPosItem(float x) const;
  /// Cells on the current board, in the board's order.
  std::vector<ItemObjCon*> BoardCells() const;
  static bool IsPaiChu(int kind);
  static bool IsPaiChuBoom(int kind);

  // Placement and clearing.
  ItemObjCon* OnCreateItemObj(const CellData& cell, GameObject* parent, int mode);
  /// The local position a cell of the level file takes in placement `mode`.
  Vector3 CellPlace(const CellData& cell, int mode) const;
  void ClearMapItem(GameObject* parent);
  void ClearMapButtle();

  // Lobby preview and level start (GameContrl_start.cpp).
  void OnPreviewMap(int level);
  void OnCreatePreviewMap(int level) override;
  void OnLoadShowMap(int level, GameObject* parent, int nRainbowMap);
  void ChangeMainCamera(int level);
  void OnStartGuanKaGame(int level, int startType) override;
  void OnStartGame();
  void OnCreateMap();
  void InitButtle(int nType);
  void GameChangeButtle();

  // Aiming (GameContrl_aim.cpp).
  void GetInputDirection();
  void CheckAim();
  void SetAimLine(float fangle, int nType);
  void SetAimActive(bool mbool);
  /// The angle used for an incoming aim angle: always up the board, never within 5° of level.
  static float ClampAimAngle(float a);
  /// Yaw in degrees, clockwise from +z, in [0, 360), of a flat direction.
  static float AngleOfDirection(Vector3 d);

  // Firing (GameContrl_fire.cpp).
  void OnMouseFireUp();
  void OnFire();
  // Inline: every flying ball asks at every step.
  float getNowSpeed() {
    if (IsRainbowLevel()) fMoveSpeed = 0.5f;
    return fMoveSpeed;
  }
  Vector3 GetInitFirePos() const;
  void CheckAddSpeed();
  /// The last guard against a volley that never ends: recalls its balls past the bound.
  void CheckVolleyBound();
  void OnCreateButtleItem(Vector3 position, int count, int nType);
  Vector3 SerFristPos(Vector3 position);
  void DelOneObject(GameObject* ball);

  // Turn resolution (GameContrl_turn.cpp).
  /// A ball back on the launch line: out of the list, into the pool, counted.
  void OnCallBackButtleArray(ButtleItemCon& ball);
  void OnStartMoveDown();
  void CheckMapMoveEffect();
  void OnTweenEffectComplete();
  void CheckItemEffect();
  void OnStartAddRow();
  bool OnCheckGameOver();
  /// Some row still to enter holds a brick.
  bool BrickToCome() const;
  void OpenPassLevelUI();
  /// Announces a won level; a chest passes what it gave as `szReward`.
  void OnStartResultGame(const std::vector<int>& szReward = {});
  void SetWarningEffect();
  void OnAddGameSorce(Vector3 position, Color color, int nType);
  int GetDelButtleNum() const { return m_nDelButtleNum; }
  void OnUnLockItem(Vector3 position);

  // Ways out of and back into a turn (GameContrl_exit.cpp).
  void OnCallBackAllButtle();
  void OnCallBackLastGame();
  void AdsReviveGame();
  void OnAginGame();
  void OnStartLastGame();
  void OnCallBackMainUI();
  void ClearButtleStopFire();

  // Board-wide effects of skins, special cells and the turn-end steps of skins
  // (GameContrl_effects.cpp), the skills (GameContrl_skills.cpp), the showcase
  // (GameContrl_showcase.cpp).
  void GetBombButtleData(int row, int column, int nKillnum);
  void GetNextItemData(int row, int column, ItemObjCon* cell);
  void GetEarthquakeData(int nKillnum);
  void GetSudokuItemDate(float x, float z);
  void OnCallBackUsedItem(const std::vector<ItemObjCon*>& cells, int nType);
  void OfferDaoJuRecord(ItemObjCon* cell, int skin);
  void CheckAddSorceEffect();
  bool CheckTsEffect();
  void CheckItemZhongDu();
  void CheckDaoJuButtleEffect();
  void ClearZhongDuEffect();
  void CheckSenceItemNum();
  void CreateButtleSence(const ButtleXML& skin);
  void OnCreateButtleMap(int level) override;
  void CreateShowButtle();
  void ClearButtleSenceItme();
  void DelayCreateSence();
  void OnPlayShakeEffect();
  void OnAddButtleNum();
  void OnDelEndColumn();
  void RamdowDaoJu();
  void CreateTieKuaiItem();
  void GetRewardBox();

  // Services used by balls and cells.
  /// Plays a named sound through the player's sound table (channel 2 is throttled).
  void PlaySound(const std::string& name, int channel);
  /// Vibrates when the player's setting allows it.
  void Vibrate(int milliseconds);
  /// Skin records: the whole table, and the table of shown skins (null when missing).
  static const ButtleXML* Skin(int id);
  static const ButtleXML* ShownSkin(int id);

 private:
  /// The player whose game this is; null before boot made one.
  static NetLiving* hero();
  /// Shakes the camera unless it shook less than 1 s ago; false when it did not.
  bool ShakeCamera();
  GameObject* FindChild(std::string_view path) const;
  void FindSceneObjects();
  void PlaceWalls(bool rainbow);
  void MoveCameraToBoard();
  void CreateLauncher(bool atStartColumn, Vector3 remembered);
  void SetLabel(int count, float x);
  // The launcher's count, "X<count>", written in place (a ball lands many times a second).
  void ShowBallCount(int count);
  Vector3 StartColumnLaunchPoint() const;
  bool IsZero(Vector3 v) const { return v.x == 0 && v.y == 0 && v.z == 0; }
  void OnCreateAimLine(int segments, int mask, Color tint);
  bool CreateOneAimLine(int index, bool last, int mask, Color tint, Vector3& start, Vector3& dir);
  GameObject* AimSegment(int index);
  void RefreshAimMarker(GameObject* segment);
  void TakeUndoSnapshot();
  void StartFireTimer();
  void StopFireTimer();
  // A pooled ball at the position, listed and its behaviour fresh for a new shot.
  ButtleItemCon* LaunchBall(Vector3 position, int skin, int trail);
  void CheckVolleyOver();
  void EndVolley();
  void LockStackedCells();
  bool BrickOnDeathLine() const;
  void RebuildFromSnapshot();
  void RemoveLowestBrickLine();
  // Takes the ball out of AllButtleItemList (the last entry fills its place); false when it
  // was not listed.
  bool RemoveBall(ButtleItemCon& ball);
  // Beside AllButtleItemList, entry for entry: each ball's behaviour.
  std::vector<Ref<ButtleItemCon>> m_listedBalls;
};
