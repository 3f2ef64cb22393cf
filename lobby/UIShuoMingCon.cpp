/*
 * Drives a paged help window whose rows come from the prop and obstacle tables held by gameRoot.
 * OpenUI wires the controls once and starts the opening; the window's onOpened callback then fills
 * both lists and shows page 1. The arrow buttons only start a slide, which Update carries on frame
 * by frame. bCheckPage marks a slide in progress and blocks a second one, and both ways of closing
 * clear it.
 */
#include "lobby/UIShuoMingCon.h"

#include <algorithm>
#include <string>

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "lobby/OneDaoJuCon.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIWindow.h"

namespace {
// Row text size for languages whose descriptions run long; 0 keeps the row's own.
int rowFontSize(const std::string& lang) {
  if (lang == "fr") return 30;
  if (lang == "ru" || lang == "de" || lang == "it" || lang == "pt" || lang == "es") return 28;
  return 0;
}
}  // namespace

void UIShuoMingCon::Awake() {
  inst = this;
  // Built shown so that it registers; hidden until opened.
  gameObject()->SetActive(false);
}

void UIShuoMingCon::OnDestroy() {
  if (inst == this) inst = nullptr;
}

UIWindow* UIShuoMingCon::window() {
  UIWindow* w = gameObject()->GetComponent<UIWindow>();
  return w ? w : gameObject()->AddComponent<UIWindow>();
}

void UIShuoMingCon::SetUp() {
  // Later openings keep the controls and callbacks wired by the first one.
  if (mbool) return;
  mbool = true;
  UIGameObjList* list = gameObject()->GetComponent<UIGameObjList>();
  if (!list) list = gameObject()->AddComponent<UIGameObjList>();
  UIGameObj = list;
  if (Text* title = list->Get<Text>(0)) title->text = Language::GetLang(2001);
  UIClick::On(list->Get_GameObj(1), [this] { OnClose(); });
  oTemplate = list->Get_GameObj(2);
  // The template is only a source for copies; ShowRow activates each copy itself.
  if (oTemplate) oTemplate->SetActive(false);
  oContent = list->Get_GameObj(3);
  if (Text* label = list->Get<Text>(4)) label->text = Language::GetLang(2002);
  oDaoJuList = list->Get_GameObj(5);
  if (Text* label = list->Get<Text>(6)) label->text = Language::GetLang(2010);
  oZhangAiList = list->Get_GameObj(7);
  bLeftBut = list->Get_GameObj(8);
  tPageNum = list->Get<Text>(9);
  bRightBut = list->Get_GameObj(10);
  UIClick::On(bLeftBut.get(), [this] { OnLeftBut(); });
  UIClick::On(bRightBut.get(), [this] { OnRightBut(); });
  UIWindow* w = window();
  w->oBody = list->Get_GameObj(11);
  w->onOpened = [this] {
    ResetScroll();
    BuildLists();
  };
  w->onClosed = [this] { ResetScroll(); };
  w->onBack = [this] { OnClose(); };
}

void UIShuoMingCon::OpenUI(NetLiving* net) {
  hero = net;
  SetUp();
  window()->OpenWindow();
}

void UIShuoMingCon::ResetScroll() {
  if (!oDaoJuList) return;
  RectTransform* rect = RectTransform::Of(oDaoJuList.get());
  // Only the vertical scroll goes back to the top; x keeps its present value.
  rect->setAnchoredPosition(Vector2(rect->anchoredPosition().x, 0));
}

void UIShuoMingCon::BuildLists() {
  const int fontSize = rowFontSize(globalData::lang);
  if (gameRoot* root = gameRoot::inst) {
    for (const auto& [id, prop] : root->dapjuXmlDict)
      ShowRow(oDaoJuList.get(), id, prop.sIcon, prop.sDesc, fontSize);
    for (const auto& [id, obstacle] : root->zhangaiXmlDict)
      ShowRow(oZhangAiList.get(), id, obstacle.sIcon, obstacle.sDesc, fontSize);
  }
  // Puts the content back to page 1 whatever the last closing left behind: OnClose deactivates
  // oContent, and a slide may have stopped halfway.
  bCheckPage = false;
  if (oContent) {
    oContent->transform().setLocalPosition(Vector3(0));
    oContent->SetActive(true);
  }
  ShowPage(false);
}

void UIShuoMingCon::ShowRow(GameObject* list, int id, const std::string& sIcon,
                            const std::string& sDesc, int fontSize) {
  if (!list || !oTemplate) return;
  // The id as object name is the key for reuse: prop 7 gets a row named "7", which the next
  // opening finds and refreshes instead of adding another. Each list is searched on its own, so a
  // prop and an obstacle may share an id.
  const std::string name = std::to_string(id);
  Transform* found = list->transform().Find(name);
  GameObject* row = found ? found->gameObject() : nullptr;
  if (!row) {
    row = GameObject::Instantiate(*oTemplate, &list->transform());
    row->name = name;
    row->transform().setLocalPosition(Vector3(0));
    row->transform().setLocalScale(Vector3(1));
    row->transform().setLocalEulerAngles(Vector3(0));
    row->SetActive(true);
  }
  OneDaoJuCon* con = row->GetComponent<OneDaoJuCon>();
  if (!con) con = row->AddComponent<OneDaoJuCon>();
  con->ShowData(sIcon, sDesc, fontSize);
}

void UIShuoMingCon::OnRightBut() {
  if (bCheckPage) return;
  StartSlide(Vector3(0), Vector3(-kPageWidth, 0, 0));
  // The pressed arrow disappears at once; the opposite one appears only when ShowPage runs at the
  // end of the slide.
  if (bRightBut) bRightBut->SetActive(false);
}

void UIShuoMingCon::OnLeftBut() {
  if (bCheckPage) return;
  StartSlide(Vector3(-kPageWidth, 0, 0), Vector3(0));
  if (bLeftBut) bLeftBut->SetActive(false);
}

void UIShuoMingCon::StartSlide(Vector3 from, Vector3 to) {
  vPageStart = from;
  vPageEnd = to;
  movedur = 0;
  bCheckPage = true;
}

void UIShuoMingCon::Update() {
  if (!bCheckPage || !oContent) return;
  movedur += Time::deltaTime();
  // Capped at 1 so that a long frame can't overshoot the page. With ydtime 0.5, 0.125 s into a
  // slide to page 2 gives t = 0.25 and x = -232.5.
  const float t = std::min(movedur / ydtime, 1.0f);
  oContent->transform().setLocalPosition(vPageStart + (vPageEnd - vPageStart) * t);
  if (t < 1) return;
  bCheckPage = false;
  oContent->transform().setLocalPosition(vPageEnd);
  // Page 1 rests at zero, so any other end position means page 2.
  ShowPage(vPageEnd != Vector3(0));
}

void UIShuoMingCon::ShowPage(bool second) {
  if (tPageNum) tPageNum->text = second ? "2/2" : "1/2";
  if (bLeftBut) bLeftBut->SetActive(second);
  if (bRightBut) bRightBut->SetActive(!second);
}

void UIShuoMingCon::OnClose() {
  UIWindow* w = window();
  if (w->nOpenStat > 0) return;
  bCheckPage = false;
  // The pages go before the closing animation starts; BuildLists shows them again.
  if (oContent) oContent->SetActive(false);
  w->CloseWindow();
}

// Unlike OnClose, this doesn't wait for a running window animation.
void UIShuoMingCon::OnCloseWin() {
  bCheckPage = false;
  window()->HideAtOnce();
}
