#pragma once
// The instructions window: two pages, every prop and every obstacle with its icon and
// description, built from the tables the first time the window has opened and reused after.
#include "engine/core/GameObject.h"

class NetLiving;
class Text;
class UIGameObjList;
class UIWindow;

class UIShuoMingCon : public Behaviour<UIShuoMingCon> {
 public:
  static inline UIShuoMingCon* inst = nullptr;
  /// Where the page content stands to show page 2.
  static constexpr float kPageWidth = 930;

  NetLiving* hero = nullptr;
  /// Set up (controls read and wired).
  bool mbool = false;
  Ref<UIGameObjList> UIGameObj;
  Ref<GameObject> oTemplate;
  Ref<GameObject> oContent;
  Ref<GameObject> oDaoJuList;
  Ref<GameObject> oZhangAiList;
  Ref<GameObject> bLeftBut;
  Ref<GameObject> bRightBut;
  Ref<Text> tPageNum;

  // The page slide.
  bool bCheckPage = false;
  Vector3 vPageStart{0, 0, 0};
  Vector3 vPageEnd{0, 0, 0};
  float movedur = 0;
  float ydtime = 0.5f;

  /// Opens the window; its lists are built when the opening has finished.
  void OpenUI(NetLiving* net);
  /// Stops a slide, hides the pages at once and closes; ignored while the window animates.
  void OnClose();
  /// Hides the window at once, stopping every animation (a level's result is shown).
  void OnCloseWin();
  /// To page 2 / back to page 1; ignored during a slide.
  void OnRightBut();
  void OnLeftBut();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void SetUp();
  void BuildLists();
  void ShowRow(GameObject* list, int id, const std::string& sIcon, const std::string& sDesc,
               int fontSize);
  void StartSlide(Vector3 from, Vector3 to);
  void ShowPage(bool second);
  void ResetScroll();
  UIWindow* window();
};
