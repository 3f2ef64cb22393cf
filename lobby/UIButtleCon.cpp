/*
 * Runs the skin window: opens and closes it through its UIWindow frame and fills a list view with
 * skins. OpenUI and OnShowButtleTab both start with the one-time Init, which wires the list and
 * the frame. The frame's onOpened calls OnShowButtleTab, which builds szButtleList in display
 * order, and the list view then asks OnGetItemByIndex for its rows.
 */
#include "lobby/UIButtleCon.h"

#include <algorithm>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "lobby/OneButtleCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIWindow.h"
#include "profile/NetLiving.h"
#include "services/CAnalytics.h"

namespace {
// Rows the list is made ready for before the player's skins are known.
constexpr int kInitialItems = 100;

NetLiving* player() {
  return gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr;
}
}  // namespace

void UIButtleCon::Awake() {
  inst = this;
  // Built shown so that it wakes; hidden until the player opens it.
  gameObject()->SetActive(false);
}

void UIButtleCon::OnDestroy() {
  // Only the current instance clears the pointer, so destroying an old window does not drop a
  // newer one that has taken its place.
  if (inst == this) inst = nullptr;
}

UIWindow* UIButtleCon::window() {
  UIWindow* w = gameObject()->GetComponent<UIWindow>();
  return w ? w : gameObject()->AddComponent<UIWindow>();
}

bool UIButtleCon::isShown() const {
  return gameObject()->activeSelf();
}

void UIButtleCon::Init() {
  if (mbool) return;
  mbool = true;
  UIGameObjList* list = gameObject()->GetComponent<UIGameObjList>();
  if (!list) list = gameObject()->AddComponent<UIGameObjList>();
  UIGameObj = list;
  if (Text* title = list->Get<Text>(0)) title->text = Language::GetLang(10023);
  UIClick::On(list->Get_GameObj(1), [this] { onUIClose(); });
  oBody = list->Get_GameObj(2);
  mLoopListView = list->Get<LoopListView>(3);
  oOneItem = list->Get_GameObj(4);
  if (mLoopListView)
    mLoopListView->InitListView(kInitialItems, [this](LoopListView* view, int index) {
      return OnGetItemByIndex(view, index);
    });
  UIWindow* frame = window();
  if (oBody) frame->oBody = oBody;
  frame->onOpened = [this] { OnShowButtleTab(); };
  frame->onClosed = [] {
    if (GameContrl::inst) GameContrl::inst->ClearButtleSenceItme();
  };
}

void UIButtleCon::OpenUI() {
  // Init has to come before OpenWindow, because it sets the onOpened handler that fills the list.
  Init();
  window()->OpenWindow();
  NetLiving* hero = player();
  if (!hero) return;
  const int opened = ++hero->userData.m_nOpenButtleWinNum;
  if (CAnalytics* a = gameRoot::inst->analytic.get())
    a->WriteSingleAttrib("nOpenButtleWinNum", opened);
}

void UIButtleCon::onUIClose() {
  window()->CloseWindow();
}

void UIButtleCon::OnShowButtleTab() {
  Init();
  // The view is emptied before szButtleList is cleared, so it holds no rows for indexes that are
  // about to change.
  if (mLoopListView) mLoopListView->SetListItemCount(0, true);
  szButtleList.clear();
  NetLiving* hero = player();
  if (!hero) return;
  const auto& shown = gameRoot::inst->mapShowButtleDateDict;
  // A skin the table no longer offers is left out rather than left as a gap.
  const auto add = [&](int id) {
    if (shown.contains(id) &&
        std::find(szButtleList.begin(), szButtleList.end(), id) == szButtleList.end())
      szButtleList.push_back(id);
  };
  const UserData& user = hero->userData;
  // The skin in play comes first, then those in szLuckButtleList, then the ones not owned; add
  // drops repeats. With skin 3 in play, 1 and 3 owned and table keys 1 to 4, the list is 3, 1, 2,
  // 4.
  if (user.nowButtleId != -1) add(user.nowButtleId);
  for (int id : user.szLuckButtleList) add(id);
  for (int id : shown.keys())
    if (!hero->ownsButtle(id)) add(id);
  if (mLoopListView) mLoopListView->SetListItemCount(static_cast<int>(szButtleList.size()), true);
}

LoopListViewItem* UIButtleCon::OnGetItemByIndex(LoopListView* view, int index) {
  // The view is set up for kInitialItems rows before szButtleList is filled, so an index past its
  // end can occur and gets no row.
  if (index < 0 || index >= static_cast<int>(szButtleList.size()) || !gameRoot::inst)
    return nullptr;
  const ButtleXML* skin = gameRoot::inst->mapShowButtleDateDict.find(szButtleList[index]);
  if (!skin) return nullptr;
  LoopListViewItem* item = view->NewListViewItem("oneItem");
  if (!item) return nullptr;
  item->isInitHandlerCalled = true;
  if (OneButtleCon* row = item->gameObject()->GetComponent<OneButtleCon>()) row->OnShowUI(*skin);
  item->transform().SetAsLastSibling();
  return item;
}
