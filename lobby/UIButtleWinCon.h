#pragma once
// The skin window: one skin flying on the showcase board, its name, stars and ability, and the
// ways to get it: buy it for diamonds, put it in use, or try it for one level by watching a
// rewarded video.
#include <optional>
#include <string>

#include "boot/ButtleXML.h"
#include "engine/core/GameObject.h"

class Camera;
class NetLiving;
class RawImage;
class Text;
class UIGameObjList;
class UIWindow;

class UIButtleWinCon : public Behaviour<UIButtleWinCon> {
 public:
  static inline UIButtleWinCon* inst = nullptr;
  /// Seconds between two looks for a video while none is available.
  static constexpr float kVideoCheckEvery = 2;

  Ref<UIGameObjList> UIGameObj;
  Ref<GameObject> oBody;
  Ref<Text> tYjyx;
  Ref<RawImage> Rawimg;
  Ref<Text> tName;
  Ref<Text> tDesc;
  Ref<GameObject> oStar;
  Ref<GameObject> oStarList;
  Ref<GameObject> bLqBut;
  Ref<Text> tPrice;
  Ref<GameObject> oPriceIcon;
  Ref<GameObject> bAdsBut;
  Ref<Text> tAdsText;
  Ref<GameObject> oAdsIcon;
  Ref<GameObject> oBuy;
  Ref<Text> tUsetxt;
  Ref<GameObject> topimg;

  NetLiving* hero = nullptr;
  std::optional<ButtleXML> mapButtleXml;
  /// Where the window was opened from: "buttlewin" (the list), "gamePause" (a level).
  std::string sOpenType;
  /// A rewarded video was available at the last look.
  bool RewardVideo = false;
  float fRewardVideoTime = 0;
  /// Set-up done.
  bool mbool = false;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  /// Opens the window for `xml` and starts its showcase.
  void OpenUI(NetLiving* net, const ButtleXML& xml, const std::string& openType);
  /// Closes the window (ignored while it animates); the showcase is cleared once it is hidden.
  void onUIClose();
  /// Fills the window for the skin and the player's ownership.
  void OnShowWin();
  /// The buy/use button.
  void onGetButEvent();
  /// The try button: asks for the try-out video.
  void OnLookVideoEvent();
  /// The try-out video's outcome: anything but 0 puts the skin on trial; the window closes.
  void OnLookVideoBack(int ad);
  /// Looks whether a video is available and shows the try button accordingly.
  void CheckRewardVideo();
  bool isShown() const;
  UIWindow* window();

  /// Where too few diamonds lead: the shop.
  static void ShowStore(NetLiving* net);

 private:
  void Init();
  Camera* showcaseCamera() const;
  void OnClosed();
};
