#pragma once
// The root of every pop-up window: holds the windows shown, the ad-loading overlay, the centre
// messages with their pool and the flying-star layer, and sends the back key to the top window.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class ButtleXML;
class UIButtleCon;
class UIButtleWinCon;
class UIGameObjList;
class UIGdprCon;
class UIStore;
class UIWindow;
class UIYesNo;

class UICanvasCon : public Behaviour<UICanvasCon> {
 public:
  static inline UICanvasCon* inst = nullptr;

  Ref<UIGameObjList> UIGameObj;
  Ref<GameObject> oLogo;
  Ref<GameObject> lograw;
  /// The overlay with the spinning mark shown while a video is awaited.
  Ref<GameObject> AdLoading;
  Ref<GameObject> oCenterMsgList;
  Ref<GameObject> oCloneMsg;
  Ref<GameObject> oMainMoveStarList;
  Ref<UIStore> oStoreUI;
  Ref<UIYesNo> uiYesno;
  /// The skin window and the skins list window.
  Ref<UIButtleWinCon> uiButtleWincon;
  Ref<UIButtleCon> uiButtleCon;
  Ref<UIGdprCon> uigdprcon;
  /// Idle centre messages, ready for reuse.
  std::vector<Ref<GameObject>> szAllMsgDic;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  /// The shop: closes it when shown, else opens it for the player.
  void OnStroeUI();
  /// Shows `msg` as a centre message that rises and fades.
  void Msg(const std::string& msg);
  /// Takes a finished centre message back into the pool, hidden.
  void CallBackMsgObj(GameObject* oMsg);
  /// The consent window: hidden when shown, else shown with panel `nOpenType` (1 or 2).
  void OpenGdprWin(int nOpenType);
  void CheckFlyStarToBox(Vector3 vPos);
  void ClearMainMoveStar();
  void HideLogo();
  /// The skins list window: closes it when shown, else opens it.
  void OpenButtleWin();
  /// The skin window for `ButtleXml`, opened from `sType` ("buttlewin", "gamePause"): closes
  /// it when shown, else opens it.
  void OpenButtleShowWin(const ButtleXML& ButtleXml, const std::string& sType);

  /// The window stack, kept by the windows themselves as they are shown and hidden.
  void OnWindowShown(UIWindow* window);
  void OnWindowHidden(UIWindow* window);
  /// The most recently shown window still shown, or null.
  UIWindow* TopWindow() const;
  /// The back key: the top window's back action; with no window, the level's pause.
  void OnBackKey();

 private:
  std::vector<Ref<UIWindow>> m_shown;
};
