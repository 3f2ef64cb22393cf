#pragma once
// The daily star reward window: today's star bar with its three tiers, the time left until the
// tiers reset at local midnight, and the video button that takes every reached tier at once.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "profile/DateTime.h"

struct AddItemRow;
class Image;
class NetLiving;
class Text;
class UIWindow;

class UIStarRewardCon : public Behaviour<UIStarRewardCon> {
 public:
  /// The rewards of the tiers reached and not yet taken: item id (0 diamonds) and amount, equal
  /// ids summed, in tier order.
  std::vector<std::pair<int, int>> szNowReward;
  /// Those tiers' numbers.
  std::vector<int> szNowRewardList;
  float fMoveEffectValue = 0;
  bool bFillEffect = false;
  float fFillDur = 0;
  float fFillMove = 1;
  /// The last video availability answer.
  bool RewardVideo = false;
  float fRewardVideoTime = 0;
  /// Engine time of the countdown's next tick; 0 while it is stopped.
  float fCheckTime = 0;
  /// Whole seconds left until the tiers reset.
  int nLong = 0;
  NetLiving* hero = nullptr;
  bool bLoad = false;

  Ref<Text> tStarMsg;
  Ref<Image> oFill;
  std::array<Ref<Image>, 3> oTierIcon;
  std::array<Ref<Text>, 3> tTierNum;
  std::array<Ref<Text>, 3> tTierNeed;
  std::array<Ref<GameObject>, 3> oTierMark;
  Ref<Text> tNowStar;
  Ref<Text> tTime;
  Ref<GameObject> bGetbtn;
  Ref<Text> tGetText;
  Ref<GameObject> bDoubleGetbtn;
  Ref<Image> oDoubleImg;
  Ref<Text> tDoubleText;

  /// Opens the window for the player.
  void OnShowWin(NetLiving* net);
  void onClose();
  /// The type 5 video's outcome: 1 watched, 0 given up or failed.
  void OnLookVideoBack(int ad);
  /// Shows today's tiers, bar and countdown; nType 1 fills the bar in 1 s.
  void UpdateShowUi(int nType);
  /// Takes every reached tier, each amount times nBeiShu.
  void AddStarReward(int nBeiShu);
  void OnAdsGetReward();
  void CheckRewardVideoStat();
  bool isShown() const;

  void Update() override;

  /// Whole seconds from `now` to the next local midnight.
  static int SecondsToMidnight(const DateTime& now);
  /// The countdown text for `seconds` left, the time in red at an hour or less.
  static std::string CountdownText(int seconds);

 private:
  void OnStart();
  UIWindow* window();
  void StartCountdown();
  void StepCountdown();
  void StepFill();
  void SetTakeButtons(bool interactable);
  /// Grants one reward and adds its popup row.
  void Grant(int item, int amount, std::vector<AddItemRow>& rows);

  DateTime m_resetAt;
};
