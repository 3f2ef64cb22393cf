#pragma once
// The ball-skins list window: one row per skin (the one in use, then those owned in the order
// they were obtained, then the rest of the shown table), each buying, using or viewing its skin.
#include <vector>

#include "engine/core/GameObject.h"

class LoopListView;
class LoopListViewItem;
class UIGameObjList;
class UIWindow;

class UIButtleCon : public Behaviour<UIButtleCon> {
 public:
  static inline UIButtleCon* inst = nullptr;

  Ref<UIGameObjList> UIGameObj;
  Ref<GameObject> oBody;
  Ref<LoopListView> mLoopListView;
  Ref<GameObject> oOneItem;
  /// Skin ids in display order.
  std::vector<int> szButtleList;
  /// Set-up done.
  bool mbool = false;

  void Awake() override;
  void OnDestroy() override;

  /// Opens the window; the list is rebuilt once it has finished opening.
  void OpenUI();
  /// Closes the window (ignored while it animates).
  void onUIClose();
  /// Rebuilds the list from the player's skins.
  void OnShowButtleTab();
  bool isShown() const;
  UIWindow* window();

 private:
  void Init();
  LoopListViewItem* OnGetItemByIndex(LoopListView* list, int index);
};
