#pragma once
// The settings window: on/off switches for sound, vibration, high quality and fog (kept in the
// record) and for the music (its volume kept in the preferences), a button that shows or hides
// the frame counter, and one that asks the consent question again. A change takes effect at
// once and is saved at once.
#include "engine/core/GameObject.h"
#include "profile/UserData.h"

class NetLiving;
class UIGameObjList;
class UIWindow;

class UISetupUI : public Behaviour<UISetupUI> {
 public:
  static inline UISetupUI* inst = nullptr;

  NetLiving* hero = nullptr;
  /// Set up (controls read and wired).
  bool mbool = false;
  Ref<UIGameObjList> UIGameObj;

  /// Opens the window for the player `net`, its switches showing the record's settings.
  void OpenUI(NetLiving* net);
  /// Closes the window with its animation.
  void OnClose();

  void Awake() override;
  void OnDestroy() override;

 private:
  struct Switch {
    int label, offButton, onButton, textId;
    int UserData::*field;
  };
  static const Switch kSwitches[4];
  static constexpr int kMusicLabel = 17, kMusicOff = 18, kMusicOn = 19;

  void SetUp();
  /// Each switch shows the button that changes it: "off" while on, "on" while off.
  void ShowState();
  void SetSwitch(const Switch& s, int value);
  void SetMusic(bool on);
  void OnFpsBut();
  void SaveRecord();
  UIWindow* window();
};
