#pragma once
// The player object: the one place through which the game reads and changes the saved record
// (diamonds, props, ball skins, level results, level-map states, the daily rewards). The game
// root creates exactly one, its `HeroPlayer`, during start-up.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "profile/GameEndData.h"
#include "profile/UserData.h"
#include "profile/UserDataCom.h"

class ButtleXML;
class starRewardXML;
class CAnalytics;
class CPlayerSound;

class NetLiving {
 public:
  /// Attribution tokens of the milestones (levels won, rewarded videos watched).
  static const char* LevelToken(int level);
  static const char* VideoToken(int watched);

  Ref<GameObject> playerRoot;
  UserData userData;
  UserDataCom userCom;
  Ref<CPlayerSound> playerSound;
  bool _inGameing = false;
  bool inGameingRealy = false;
  bool passDay = false;
  int m_nAdsAddButtleNum = 0;
  /// The last won level's result as the result window shows it: level, score, best score,
  /// stars now minus stars of the old best (negative when this run did worse), old best.
  std::vector<int> szGameResult;
  /// How the level in play ended, as its result window shows it: the first GameEnd since
  /// GameStart (0 won, 1 lost); nothing while it runs.
  std::optional<int> levelEnd;

  /// Builds the record from the game root's save text (a fresh one when that is no record).
  void InitNetLinging();
  /// The same from a given text; true when the text held a record.
  bool InitNetLinging(const std::string& userDataText);
  /// All sound on or off as the record's sound setting says.
  void applySoundSetting();

  // Diamonds. A negative amount or more than the balance is refused with 0.
  int addDiamond(int add, const std::string& reason, int nEffect = 0);
  int subDiamond(int sub, const std::string& reason);
  bool canSubDiamond(int sub) const;
  /// The first check on a new local date restores today's free-diamond videos to `perDay`.
  void CheckLookVideoDay(int perDay);
  /// A free-diamond video watched: one video fewer today (never below 0), `diamonds` gained.
  void OnFreeVideoWatched(int diamonds);

  // Props (skills).
  void getitem(int nBuyId, int nNum, const std::string& from, int nMsgType = 0);
  void OnDefineSkillNum(int nLv);
  void LoadOverCheckSkill();

  // Ball skins.
  void InitButtle();
  int GetButtle(int nBuyId, const std::string& from, int nMsgType = 0);
  void UseButtle(int nButtleId, const std::string& sReason);
  void TryButtle(int nButtleId, const std::string& sOpenType);
  void CheckTryButtle();
  bool ownsButtle(int nButtleId) const;

  // Levels.
  bool InGameing() const { return _inGameing; }
  void InGameing(bool value);
  void GameStart(int nLevel);
  /// 1 passed, 0 shown or unlocked, -1 not on the map.
  int CheckLevelPass(int nLevel) const;
  void GameEnd(int nStat, int nGameModel, int nLevel, const GameEndData& szData = {});
  void lvUp(int lv);
  void onLineTime();
  void RewardSuccess();

  // Level map.
  void InitMapLuckData();
  void OnUnLuckMapData(int nMapId);
  void OnCheckLuckMap(int mId);
  void GetNowMapGuanKa();
  void CheckUnLuck(std::vector<int> szList, int nMaxLevel);

  // Daily star reward and daily gift.
  void CheckStarReward();
  int GetSrarReward();
  void AddStarNum(int nAdd);
  int GetNextReward();
  int CheckGetStarReward();
  void CheckGetDayReward(int nType);

 private:
  /// The root's analytics writer, or null before the root exists.
  static CAnalytics* analytic();
  /// The open shop shows the new balance.
  static void refreshDiamondCounters();
  void OnGameWin(int nLevel, const GameEndData& szData);
  void OnGameLost(int nLevel, const GameEndData& szData);
  void setCurrentButtle(const ButtleXML& buttle);
  /// Today's row of the star-reward table; null (logged) when the table lacks it.
  const starRewardXML* todayStarRow() const;
  /// Star need of a tier (1 to 3) of a row.
  static int tierNeed(const starRewardXML& row, int tier);
  bool tierClaimed(int tier) const;
};
