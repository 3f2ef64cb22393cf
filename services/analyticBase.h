/*
 * Turns typed analytics records into JSON text. A record struct lists its members in `fields`,
 * handing a visitor the name and value of each; analyticRecord supplies the visitor that fills a
 * JSON object, and toText prints it. Code that sends records needs just the analyticBase
 * interface. A new member has to be added both as a field and in `fields`, or it is silently left
 * out of the output.
 */
#pragma once
// The analytics records. Each is written as one JSON object with a member per field, named and
// ordered as declared; texts left unset are written as null.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

using AnalyticText = std::optional<std::string>;

class analyticBase {
 public:
  // Virtual, so a record can be deleted through a base pointer.
  virtual ~analyticBase() = default;
  virtual nlohmann::ordered_json toJson() const = 0;
  /// The JSON text handed to the SDK.
  std::string toText() const {
    // Prints compactly on one line and replaces invalid UTF-8, so a damaged player or channel text
    // cannot make the dump throw.
    return toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }
};

/// Implements toJson() from the record's `fields(visit)`.
template <class Derived>
class analyticRecord : public analyticBase {
 public:
  // `fields` is a template and so cannot be virtual. The cast to Derived reaches it at compile
  // time, which is why a record has to pass its own type as the template argument.
  nlohmann::ordered_json toJson() const override {
    // Starts as an object, so a record without fields would print {} and not null.
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    static_cast<const Derived&>(*this).fields([&](const char* name, const auto& value) {
      // The visitor gets a const reference; decay strips that before the type test. An unset
      // sReason becomes "sReason":null, while an empty string that was set stays "".
      if constexpr (std::is_same_v<std::decay_t<decltype(value)>, AnalyticText>) {
        j[name] = value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
      } else {
        j[name] = value;
      }
    });
    return j;
  }
};

struct analyticRewardOpen : analyticRecord<analyticRewardOpen> {
  int idx = 0, reason = 0, type = 0, nSkillId = 0;
  // The quoted names are the keys in the output and are separate from the member names, so
  // renaming a member leaves the JSON unchanged.
  template <class V>
  void fields(V&& v) const {
    // The comma operator runs the calls from left to right, and the JSON keeps that order. With
    // idx 7, reason 4, type 1 and nSkillId 2 the text is
    // {"idx":7,"reason":4,"type":1,"nSkillId":2}.
    v("idx", idx), v("reason", reason), v("type", type), v("nSkillId", nSkillId);
  }
};

// Has the same members as the opening record but is its own type, so either can change without the
// other.
struct analyticRewardClose : analyticRecord<analyticRewardClose> {
  int idx = 0, reason = 0, type = 0, nSkillId = 0;
  template <class V>
  void fields(V&& v) const {
    v("idx", idx), v("reason", reason), v("type", type), v("nSkillId", nSkillId);
  }
};

struct analyticClickLobby : analyticRecord<analyticClickLobby> {
  // The reason comes before idx here, the reverse of the reward records, and the output follows:
  // {"reason":2,"idx":7}.
  int reason = 0, idx = 0;
  template <class V>
  void fields(V&& v) const {
    v("reason", reason), v("idx", idx);
  }
};

struct analyticBeginGame : analyticRecord<analyticBeginGame> {
  int reason = 0, idx = 0;
  template <class V>
  void fields(V&& v) const {
    v("reason", reason), v("idx", idx);
  }
};

struct analyticDead : analyticRecord<analyticDead> {
  int idx = 0, type = 0;
  template <class V>
  void fields(V&& v) const {
    v("idx", idx), v("type", type);
  }
};

struct analyticLevel : analyticRecord<analyticLevel> {
  int idx = 0, longtime = 0, score = 0, fps = 0, starttype = 0;
  // These start at 0, so a value that is never filled in is still written, as 0, and the record
  // keeps all its keys.
  int nSkill_1 = 0, nSkill_2 = 0, nSkill_3 = 0, nFireNum = 0, nStarNum = 0;
  template <class V>
  void fields(V&& v) const {
    v("idx", idx), v("longtime", longtime), v("score", score), v("fps", fps),
        v("starttype", starttype);
    v("nSkill_1", nSkill_1), v("nSkill_2", nSkill_2), v("nSkill_3", nSkill_3);
    v("nFireNum", nFireNum), v("nStarNum", nStarNum);
  }
};

// Carries no event name. WriteAnalytic takes the name separately, so events with the same members
// can share one struct.
struct analyticButtle : analyticRecord<analyticButtle> {
  int idx = 0;
  AnalyticText sReason;
  template <class V>
  void fields(V&& v) const {
    v("idx", idx), v("sReason", sReason);
  }
};

struct analyticItem : analyticRecord<analyticItem> {
  int idx = 0, num = 0;
  AnalyticText sReason;
  template <class V>
  void fields(V&& v) const {
    v("idx", idx), v("num", num), v("sReason", sReason);
  }
};

struct analyticDiamond : analyticRecord<analyticDiamond> {
  int num = 0;
  AnalyticText sReason;
  // Declared apart from num so that the text stays second, matching the order written below.
  int nLevel = 0, nDiamond = 0;
  template <class V>
  void fields(V&& v) const {
    v("num", num), v("sReason", sReason), v("nLevel", nLevel), v("nDiamond", nDiamond);
  }
};

struct analyticAdsAddStar : analyticRecord<analyticAdsAddStar> {
  int nLevel = 0, nGuanKa = 0, nType = 0;
  template <class V>
  void fields(V&& v) const {
    v("nLevel", nLevel), v("nGuanKa", nGuanKa), v("nType", nType);
  }
};

struct analyticStarReward : analyticRecord<analyticStarReward> {
  int nLevel = 0, nStarRewardID = 0, nGetRewardNum = 0, nGetBeiShu = 0;
  template <class V>
  void fields(V&& v) const {
    v("nLevel", nLevel), v("nStarRewardID", nStarRewardID), v("nGetRewardNum", nGetRewardNum),
        v("nGetBeiShu", nGetBeiShu);
  }
};

struct analyticOpenStarWin : analyticRecord<analyticOpenStarWin> {
  // nOpenType is the sole opening detail here; the star count is the one passed in, not computed.
  int nLevel = 0, nStarRewardID = 0, nNowStarNum = 0, nOpenType = 0;
  template <class V>
  void fields(V&& v) const {
    v("nLevel", nLevel), v("nStarRewardID", nStarRewardID), v("nNowStarNum", nNowStarNum),
        v("nOpenType", nOpenType);
  }
};

struct analyticNewPlayer : analyticRecord<analyticNewPlayer> {
  int isNew = 0;
  template <class V>
  void fields(V&& v) const {
    v("isNew", isNew);
  }
};

/// The first-time user record, sent once as a whole.
struct analyUser : analyticRecord<analyUser> {
  // Texts that the caller leaves unset go out as null, which keeps them apart from numbers left at
  // 0.
  AnalyticText accountid;
  int jilinum = 0, level = 0;
  AnalyticText regtime, regtimeUTC, logintime;
  // WriteNewUser fills onlinetime and nUseItemSum from this line; the other four go out as 0.
  int diamond = 0, onlinetime = 0, fpsgame = 0, fpslobby = 0, deadcount = 0, nUseItemSum = 0;
  AnalyticText channel;
  int nABTest = 0, nStarRewardTypeOk = 0, nGetStarRewardType = 0, nOpenButtleWinNum = 0;
  template <class V>
  void fields(V&& v) const {
    // Split over several statements for length only; the keys still follow the declaration order
    // from accountid to nOpenButtleWinNum.
    v("accountid", accountid), v("jilinum", jilinum), v("level", level), v("regtime", regtime);
    v("regtimeUTC", regtimeUTC), v("logintime", logintime), v("diamond", diamond);
    v("onlinetime", onlinetime), v("fpsgame", fpsgame), v("fpslobby", fpslobby);
    v("deadcount", deadcount), v("nUseItemSum", nUseItemSum), v("channel", channel);
    v("nABTest", nABTest), v("nStarRewardTypeOk", nStarRewardTypeOk);
    v("nGetStarRewardType", nGetStarRewardType), v("nOpenButtleWinNum", nOpenButtleWinNum);
  }
};
