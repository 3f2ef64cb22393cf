#pragma once
// The player's saved record. Every field is saved under its own name, in the order declared.
#include <optional>
#include <string>
#include <vector>

#include "profile/DateTime.h"
#include "profile/LevelData.h"
#include "util/OrderedDict.h"

/// int -> V that keeps its keys in insertion order (the file keeps that order too).
template <class V>
using OrderedIntMap = OrderedDict<int, V>;

class UserData {
 public:
  DateTime regTime;
  DateTime regtimeUTC;
  int lastDay = 0;
  DateTime loginTime;
  DateTime logoutTime;
  int onlineSec = 0;
  int isNew = 0;
  std::optional<std::string> accountId;  // nothing means a null text
  int ADRewardNum = 0;
  int ADInterstitialNum = 0;
  int logindaylink = 0;
  int logindaycount = 0;
  int deadcount = 0;
  int diamond = 0;
  int lv = 0;
  int nowLv = 0;
  int nowButtleId = 0;
  int nowTuoWeiId = 0;
  int setupSound = 0;
  int setupVibrate = 0;
  int setupQuality = 0;
  int setupFog = 0;
  int autoQualityed = 0;
  int autoFoged = 0;
  int fpsShow = 0;
  OrderedIntMap<int> szSkillData;
  OrderedIntMap<LevelData> GuanKaDicts;
  OrderedIntMap<int> mapLuckDict;
  std::optional<std::string> trackName;
  int m_nUseItemSum = 0;
  int nLookVideo = 0;
  DateTime nLastUserTime;
  std::vector<int> szDayVideoItem;
  DateTime nDayVideoItemTime;
  int m_nStarScore = 0;
  std::vector<int> szStarReward;
  int m_nABTest = 0;
  DateTime nDayStarRewardTime;
  int m_nNowDayStarNum = 0;
  int m_nNowRewardID = 0;
  std::vector<int> szStarRewardData;
  int m_nStarRewardTypeOk = 0;
  int m_nGetStarRewardType = 0;
  int m_nFristAutoOpenStarWin = 0;
  int m_nOpenButtleWinNum = 0;
  std::vector<int> szLuckButtleList;
  int nNowTryButtleId = 0;
  int nOldUseButtleId = 0;
  DateTime dStartUpdateApkTime;

  /// Every field to its value for a brand-new player; `regTime` is now.
  void initData();
  /// After every load: clears the level in play, fills missing texts, lowest graphics quality.
  void updateData();
  void setQuality(bool open);

  /// The JSON text form: no white space, keys in declared order.
  std::string toJson() const;
  /// Reads the JSON text form; unknown keys are skipped, missing ones keep their zero value.
  /// Nothing when the text is not such a record (or is JSON null).
  static std::optional<UserData> fromJson(const std::string& text);

  /// Calls `visit(name, field)` for every saved field, in declared order.
  template <class Self, class Visitor>
  static void visitFields(Self& self, Visitor&& visit);
};

template <class Self, class Visitor>
void UserData::visitFields(Self& u, Visitor&& v) {
  v("regTime", u.regTime);
  v("regtimeUTC", u.regtimeUTC);
  v("lastDay", u.lastDay);
  v("loginTime", u.loginTime);
  v("logoutTime", u.logoutTime);
  v("onlineSec", u.onlineSec);
  v("isNew", u.isNew);
  v("accountId", u.accountId);
  v("ADRewardNum", u.ADRewardNum);
  v("ADInterstitialNum", u.ADInterstitialNum);
  v("logindaylink", u.logindaylink);
  v("logindaycount", u.logindaycount);
  v("deadcount", u.deadcount);
  v("diamond", u.diamond);
  v("lv", u.lv);
  v("nowLv", u.nowLv);
  v("nowButtleId", u.nowButtleId);
  v("nowTuoWeiId", u.nowTuoWeiId);
  v("setupSound", u.setupSound);
  v("setupVibrate", u.setupVibrate);
  v("setupQuality", u.setupQuality);
  v("setupFog", u.setupFog);
  v("autoQualityed", u.autoQualityed);
  v("autoFoged", u.autoFoged);
  v("fpsShow", u.fpsShow);
  v("szSkillData", u.szSkillData);
  v("GuanKaDicts", u.GuanKaDicts);
  v("mapLuckDict", u.mapLuckDict);
  v("trackName", u.trackName);
  v("m_nUseItemSum", u.m_nUseItemSum);
  v("nLookVideo", u.nLookVideo);
  v("nLastUserTime", u.nLastUserTime);
  v("szDayVideoItem", u.szDayVideoItem);
  v("nDayVideoItemTime", u.nDayVideoItemTime);
  v("m_nStarScore", u.m_nStarScore);
  v("szStarReward", u.szStarReward);
  v("m_nABTest", u.m_nABTest);
  v("nDayStarRewardTime", u.nDayStarRewardTime);
  v("m_nNowDayStarNum", u.m_nNowDayStarNum);
  v("m_nNowRewardID", u.m_nNowRewardID);
  v("szStarRewardData", u.szStarRewardData);
  v("m_nStarRewardTypeOk", u.m_nStarRewardTypeOk);
  v("m_nGetStarRewardType", u.m_nGetStarRewardType);
  v("m_nFristAutoOpenStarWin", u.m_nFristAutoOpenStarWin);
  v("m_nOpenButtleWinNum", u.m_nOpenButtleWinNum);
  v("szLuckButtleList", u.szLuckButtleList);
  v("nNowTryButtleId", u.nNowTryButtleId);
  v("nOldUseButtleId", u.nOldUseButtleId);
  v("dStartUpdateApkTime", u.dStartUpdateApkTime);
}
