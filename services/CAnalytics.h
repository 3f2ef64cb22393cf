#pragma once
// The analytics writer: turns each game event into its record and hands it to the SDK, sets
// user properties and sends the attribution events of the days since registration.
#include <string>

#include "engine/core/Component.h"
#include "services/analyticBase.h"
#include "util/OrderedDict.h"

class NetLiving;

class CAnalytics : public Behaviour<CAnalytics> {
 public:
  /// Attribution tokens of the days since registration.
  static constexpr const char* kDay1Token = "bvday1";
  static constexpr const char* kDay3Token = "bvday3";

  void rewardOpen(int idx, int reason, int type, int nSkillId);
  void rewardClose(int idx, int reason, int type, int nSkillId);
  void analyticClickLobby(int idx, int reason);
  void analyticBeginGame(int idx, int reason);
  void analyticDead(int idx, int type);
  /// `szSkillData` is the player's prop stock; skills 1 to 3 are reported, 0 when missing.
  void analyticLevel(int idx, int longtime, int score, int fps, int starttype,
                     const OrderedDict<int, int>& szSkillData, int nFireNum, int nStarNum);
  void analyticGetButtle(int idx, const std::string& sReason);
  void analyticUseButtle(int idx, const std::string& sReason);
  void analyticTryButtle(int idx, const std::string& sReason);
  void analyticOpenButtleLook(int idx, const std::string& sReason);
  void analyticGetItem(int idx, int num, const std::string& sReason);
  void analyticUseItem(int idx, int num);
  void analyticAddDiamond(int num, const std::string& sReason, int lv, int nDiamond);
  void analyticSubDiamond(int num, const std::string& sReason, int lv, int nDiamond);
  void analyticAdsAddStarAction(int lv, int nNowGuanKa, int nType);
  void analyticToDayStarRewardAction(int lv, int nStarRewardId, int nGetRewardNum, int nGetBeiShu);
  void analyticOpenDayRewardAction(int lv, int nStarRewardID, int nNowStarNum, int nType);
  /// The new-player event; its `isNew` is always 1.
  void isNewPlayer(int isNew = 1);
  /// The first-time user record of `hero`, through the SDK's set-once call.
  void WriteNewUser(const NetLiving& hero);
  void WriteSingleAttrib(const std::string& key, int value);
  void WriteSingleAttrib(const std::string& key, const std::string& value);
  /// The attribution event of day 1 or day 3 since registration; nothing on other days.
  void SendUserDay(const NetLiving& hero);

  void WriteAnalytic(const std::string& eventName, const analyticBase& record);
};
