#pragma once
// The add-star window: after a two-star result, the third star for a video, or a replay.
#include "engine/core/GameObject.h"

class NetLiving;
class Text;
class UIWindow;

class UIAddStarCon : public Behaviour<UIAddStarCon> {
 public:
  bool mbool = false;
  Ref<Text> tTitle;
  Ref<GameObject> bGetBut;
  Ref<Text> tGetText;
  NetLiving* hero = nullptr;

  void OpenUI(NetLiving* net);
  void onUIClose();
  void OnGetStar();
  void OnResetBut();
  void CheckRewardVideoStat();

 private:
  void OnStart();
  UIWindow* window();
  void analytic(int nType);
};
