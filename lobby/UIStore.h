#pragma once
// The shop: props sold for diamonds, one row each, and free diamonds for a few rewarded videos
// a day. It opens from the lobby and from wherever the player lacks diamonds; opened from a
// level, it holds the level and closing it gives the level back.
#include <array>

#include "engine/core/GameObject.h"

class Image;
class NetLiving;
class Text;
class UIGameObjList;
class UIWindow;

class UIStore : public Behaviour<UIStore> {
 public:
  static inline UIStore* inst = nullptr;

  /// Positions in the window's indexed list.
  enum Entry {
    kTitle = 0,
    kClose = 1,
    kBody = 2,
    kDaoJuTabButton = 4,
    kDaoJuTabLabel = 10,
    kFreeCount = 24,
    kFreeValue = 25,
    kNoVideo = 26,
    kRowTemplate = 29,
    kVideoButton = 43,
    kRedDot = 44,
    kVideoFace = 53,
    kVideoIcon = 54,
    kDiamondCount = 55,
    kDaoJuTab = 56,
    kTabTitle = 57,
    kVideoButton2 = 58,
    kTabFreeLabel = 59,
    kRedDot2 = 60,
    kFreeCount2 = 61,
    kFreeValue2 = 62,
    kNoVideo2 = 63,
    kTabListTitle = 64,
    kListContent = 65,
    kVideoFace2 = 66,
    kVideoIcon2 = 67,
    kEntryCount = 68,
  };
  /// Seconds between two looks for a video while none is available.
  static constexpr float kVideoRecheck = 2;

  NetLiving* hero = nullptr;
  bool bLoad = false;
  Ref<GameObject> oNowSelectTab;
  /// A video was available at the last look.
  bool RewardVideo = false;
  /// When the last look for a video was made (unscaled seconds).
  float fRewardVideoTime = 0;
  /// The level waits on this opening of the shop (set by the level that opened it), so closing
  /// gives it back; an opening from another window leaves the level to that window.
  bool bHoldsLevel = false;

  Ref<UIGameObjList> UIGameObj;
  Ref<GameObject> bDaoJuBut;
  Ref<GameObject> tab_daoju_1;
  Ref<GameObject> oListContent;
  Ref<GameObject> oRowTemplate;
  Ref<Text> tDiamondNum;
  /// The free-diamond video controls, in two copies always updated together.
  std::array<Ref<GameObject>, 2> bVideoBut;
  std::array<Ref<GameObject>, 2> oRedDot;
  std::array<Ref<Text>, 2> tFreeNum;
  std::array<Ref<Text>, 2> tFreeValue;
  std::array<Ref<GameObject>, 2> oNoVideo;
  std::array<Ref<Image>, 4> imgVideoBut;

  /// Opens on the props tab (`nPage` is not used).
  void OnShowStore(NetLiving* net, int nPage);
  /// Closes it (ignored while it animates).
  void onClose();
  bool isShown() const;
  /// Diamond count = the player's balance.
  void UpdateDiamondNum();
  /// The daily reset of the free videos and the video controls' state.
  void OnCheckLookVideoNum();
  /// Asks for a free-diamond video.
  void OnLookVideo();
  /// The free-diamond video's outcome: 1 watched pays, anything else pays nothing.
  void OnLookVideoBack(int ad);
  void OnClickStoreTab(GameObject* bBut);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  NetLiving* player() const;
  UIWindow* window();
  void Load();
  void OnShowDaoJuTab();
  void CheckRewardVideoStat();
  /// Both video buttons interactable or not, their images bright or dimmed.
  void SetVideoButtons(bool on);
  void OnCloseEnd();
};
