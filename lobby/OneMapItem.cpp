/*
 * Turns a chapter cell number into a drawn map node and handles taps on it. UpdateShow finds the
 * chapter entry by cell, then the level by the entry's mapid, keeps copies of both and reads the
 * player's state into nIsLuck. That state must be set before OnShowLuckTypeIcon and SetShowJianTou
 * run, because the background, the pulse and the connector colours depend on it. OnClickEvent
 * later uses the same copies and state to choose between a preview and the unlock video.
 */
#include "lobby/OneMapItem.h"

#include <charconv>

#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContrl.h"
#include "lobby/UIClick.h"
#include "lobby/UIGameObjList.h"
#include "lobby/mainUI.h"
#include "profile/NetLiving.h"
#include "util/Fun.h"

namespace {
void show(GameObject* go, bool visible) {
  if (go && go->activeSelf() != visible) go->SetActive(visible);
}
template <class T>
void show(const Ref<T>& part, bool visible) {
  if (T* p = part.get()) show(p->gameObject(), visible);
}
void show(const Ref<GameObject>& part, bool visible) {
  show(part.get(), visible);
}
void place(RectTransform* rt, Vector2 size, Vector3 position) {
  if (!rt) return;
  rt->sizeDelta = size;
  rt->setAnchoredPosition(Vector2(position.x, position.y));
}
RectTransform* rectOf(GameObject* go) {
  return go ? RectTransform::Of(go) : nullptr;
}
NetLiving* hero() {
  return gameRoot::inst ? gameRoot::inst->HeroPlayer.get() : nullptr;
}
// The connector colours by node state.
const char* connectorColour(int state) {
  if (state == 2) return "2169ec";
  if (state == 0 || state == 1) return "fff100";
  // Reached for the locked state, -1, and for a value outside 0 to 2.
  return "32425E";
}
}  // namespace

void OneMapItem::remapReferences(const CloneMap& map) {
  map.remap(UIGameObj);
}

void OneMapItem::OnStart() {
  if (mbool) return;
  mbool = true;
  UIGameObj = gameObject()->GetComponent<UIGameObjList>();
  UIGameObjList* list = UIGameObj.get();
  if (!list) return;
  oBody = list->Get_GameObj(0);
  rect = rectOf(oBody.get());
  mNum = list->Get<Text>(1);
  // The image and the rectangle come from the same list entry, so SetShowJianTou colours and
  // places one and the same piece.
  const auto connector = [list](int n, Ref<Image>& image, Ref<RectTransform>& r) {
    image = list->Get<Image>(n);
    r = rectOf(list->Get_GameObj(n));
  };
  connector(2, oD0, dRect0);
  connector(3, oD1, dRect1);
  connector(4, oD2, dRect2);
  connector(5, oD3, dRect3);
  oStarList = list->Get_GameObj(6);
  oTypeImg = list->Get<Image>(7);
  tBianHao = list->Get_GameObj(8);
  show(tBianHao, false);
  connector(9, oLink, dRectLink);
  oSuoImg = list->Get<Image>(10);
  rectSuo = rectOf(list->Get_GameObj(10));
  show(oSuoImg, false);
  oLinkObj = list->Get_GameObj(11);
  rectoLinkObj = rectOf(oLinkObj.get());
  itembg = list->Get<Image>(12);
  rectbg = rectOf(list->Get_GameObj(12));
  IconImg = list->Get<Image>(13);
  show(IconImg, false);
  connector(14, oD4, dRect4);
  eventBut = gameObject();
  UIClick::On(eventBut.get(), [this] { OnClickEvent(); });
  // Created paused, because only some states pulse; Pulse starts it and stops it. The scale goes
  // up to 1.02 in half a second and back again.
  if (rectbg)
    bEffect = Tween::Scale(rectbg->transform(), Vector3(1.02f), 0.5f)
                  .SetLoops(-1, LoopType::Yoyo)
                  .Pause();
}

void OneMapItem::InItMapItem() {
  show(oBody, false);
}

// mapBaseXml is the node's own copy, so a change to it does not reach the table. This finds the
// table's entry by the copy's id, or null when the node shows no cell.
mainMapXML* OneMapItem::SharedEntry() const {
  return gameRoot::inst && mapBaseXml ? gameRoot::inst->mainMapListXMLDict.find(mapBaseXml->id)
                                      : nullptr;
}

int OneMapItem::LuckType() const {
  return mapBaseXml ? mapBaseXml->nLuckType : 0;
}

void OneMapItem::UpdateShow(int nMapId) {
  OnStart();
  // A recycled node may still be pulsing for its last cell. It has to stop here, since
  // OnShowLuckTypeIcon only ever starts the pulse.
  if (bEffect.IsActive()) Pulse(false);
  show(oSuoImg, false);
  show(IconImg, false);
  gameRoot* root = gameRoot::inst;
  const mainMapXML* entry = root ? root->mainMapListXMLDict.find(nMapId) : nullptr;
  // A cell is blank when the table has no entry for it or its number exceeds the entry count.
  // Resetting mapBaseXml also makes OnClickEvent return early.
  if (!entry || nMapId > static_cast<int>(root->mainMapListXMLDict.size())) {
    mapBaseXml.reset();
    m_nMapId = 0;
    show(oBody, false);
    show(itembg, false);
    show(oLinkObj, false);
    show(tBianHao, false);
    UIClick::SetInteractable(eventBut.get(), false);
    return;
  }
  mapBaseXml = *entry;
  m_nMapId = entry->mapid;
  const mapBaseXML* base = root->mapBaseXMLDict.find(m_nMapId);
  // The cell exists but shows no level: the chapter entry is kept and the level data dropped,
  // which is enough for OnClickEvent to ignore the node.
  if (!base || entry->nIsActive == 1) {
    mMapBastXml.reset();
    InItMapItem();
    show(itembg, false);
    show(oLinkObj, false);
    UIClick::SetInteractable(eventBut.get(), false);
    return;
  }
  mMapBastXml = *base;
  if (mNum) mNum->text = std::to_string(m_nMapId);
  // Small size and zero offset are restored first, because a recycled node may last have been a
  // big one. With a centred pivot and y pointing up, the big offset of 125 = (450 - 200) / 2 keeps
  // the top-left corner where the small node has it.
  place(rect.get(), vSmallSize, Vector3(0));
  show(oLinkObj, true);
  show(itembg, true);
  place(rectoLinkObj.get(), vSmallSize, Vector3(0));
  place(rectbg.get(), vSmallSize, Vector3(0));
  if (entry->nIsMax == 1) {
    place(rect.get(), vBigSize, vBigPos);
    place(rectoLinkObj.get(), vBigSize, vBigPos);
    place(rectbg.get(), vBigSize, vBigPos);
    if (IconImg) {
      IconImg->sprite = Fun::GetSprite("UI/image/mapicon/" + entry->sIcon);
      show(IconImg, IconImg->sprite != nullptr);
    }
  }
  // Locked is the starting point, and it stays so when there is no player or the player's table
  // has no entry for this level.
  nIsLuck = -1;
  NetLiving* player = hero();
  const int* state = player ? player->userData.mapLuckDict.find(m_nMapId) : nullptr;
  if (state) {
    nIsLuck = *state;
    show(oBody, true);
    show(oSuoImg, false);
    UIClick::SetInteractable(eventBut.get(), true);
  } else {
    if (oSuoImg)
      oSuoImg->sprite =
          Fun::GetSprite(entry->nIsMax == 1 ? "UI/image/mainui/suo3" : "UI/image/mainui/suo1");
    place(rectSuo.get(), vSmallSize, vBigPos);
    show(oBody, false);
    show(oSuoImg, true);
    UIClick::SetInteractable(eventBut.get(), false);
  }
  OnShowLuckTypeIcon();
  const LevelData* result = player ? player->userData.GuanKaDicts.find(m_nMapId) : nullptr;
  UpdateStar(result ? result->score : 0);
  SetShowJianTou(entry->sLeftDir, oD0.get(), dRect0.get(), 0);
  SetShowJianTou(entry->sUpDir, oD1.get(), dRect1.get(), 1);
  SetShowJianTou(entry->sRightDir, oD2.get(), dRect2.get(), 2);
  SetShowJianTou(entry->sDownDir, oD3.get(), dRect3.get(), 3);
  SetShowJianTou(entry->sOtherDir, oLink.get(), dRectLink.get(), 4);
  SetShowJianTou(entry->sElseDir, oD4.get(), dRect4.get(), 5);
  gameObject()->name = std::to_string(m_nMapId);
}

// A null sprite keeps the present picture and changes only the tint and opacity.
void OneMapItem::ShowBackground(const char* sprite, float alpha) {
  if (!itembg) return;
  if (sprite) itembg->sprite = Fun::GetSprite(sprite);
  itembg->color = Fun::StrToColor("ffffff", alpha);
}

void OneMapItem::Pulse(bool on) {
  if (on) {
    bEffect.Play();
    return;
  }
  // A pause can stop the tween between 1 and 1.02, so the scale is put back to 1 by hand.
  bEffect.Pause();
  if (rectbg) rectbg->transform().setLocalScale(Vector3(1));
}

void OneMapItem::OnShowLuckTypeIcon() {
  show(oTypeImg, false);
  ShowBackground(nullptr, 1);
  // Type 2 becomes type 1 in three places: the node's copy, the shared chapter entry and the
  // by-level table. Changing the copy alone would leave the tables with the old type. The node is
  // then drawn as type 1 below.
  if (mapBaseXml && mapBaseXml->nLuckType == 2) {
    mapBaseXml->nLuckType = 1;
    if (mainMapXML* shared = SharedEntry()) shared->nLuckType = 1;
    if (mainMapXML* byLevel = gameRoot::inst->AllMainMapLuckDict.find(m_nMapId))
      byLevel->nLuckType = 1;
  }
  // Type 0 levels never show the type icon. State 1 pulses, state 2 is plain at full opacity, and
  // the other states are faded to 0.3.
  if (LuckType() == 0) {
    if (nIsLuck == 1) {
      ShowBackground("UI/image/mainui/gk2", 1);
      Pulse(true);
    } else if (nIsLuck == 2) {
      ShowBackground("UI/image/mainui/gk", 1);
    } else {
      ShowBackground("UI/image/mainui/gk", 0.3f);
    }
    return;
  }
  if (LuckType() != 1) return;
  if (oTypeImg) oTypeImg->sprite = Fun::GetSprite("UI/image/mainui/t_1");
  switch (nIsLuck) {
    case 0:
      Pulse(true);
      ShowBackground("UI/image/mainui/gk2", 1);
      show(oTypeImg, true);
      break;
    case 1:
      Pulse(true);
      ShowBackground("UI/image/mainui/gk2", 1);
      break;
    case 2:
      // A passed video level looks like any passed level (a recycled node would otherwise
      // keep whatever background it had last).
      ShowBackground("UI/image/mainui/gk", 1);
      break;
    default:
      show(oTypeImg, true);
      ShowBackground("UI/image/mainui/gk", 0.3f);
      break;
  }
}

int OneMapItem::GetNowSorceStarNum(int nSorce) const {
  if (!mMapBastXml) return nSorce > 0 ? 1 : 0;
  // The higher threshold is tested first. With nDoubleStar 500 and nTriStar 900, a score of 950
  // gives 3, 600 gives 2, 100 gives 1 and 0 gives none. Without level data the result is at most
  // 1.
  if (nSorce >= mMapBastXml->nTriStar) return 3;
  if (nSorce >= mMapBastXml->nDoubleStar) return 2;
  return nSorce > 0 ? 1 : 0;
}

void OneMapItem::UpdateStar(int nSorce) {
  if (!oStarList) return;
  const int stars = GetNowSorceStarNum(nSorce);
  const Transform& list = oStarList->transform();
  for (int i = 0; i < list.childCount(); ++i) {
    Transform* child = list.GetChild(i);
    const std::string& name = child->gameObject()->name;
    // A star's number is its object name, so the child order does not matter. With 2 stars,
    // children "1" and "2" get xxing and "3" gets xxing1; a name that is not wholly a number, such
    // as "1a", is skipped.
    int k = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), k);
    if (ec != std::errc() || end != name.data() + name.size()) continue;
    if (auto* image = child->gameObject()->GetComponent<Image>())
      image->sprite =
          Fun::GetSprite(stars < k ? "UI/image/gameui/xxing1" : "UI/image/gameui/xxing");
  }
  show(oStarList, true);
}

void OneMapItem::SetShowJianTou(const std::string& sDir, Image* oDirObj, RectTransform* dRect,
                                int nType) {
  if (!oDirObj) return;
  if (sDir.empty()) {
    show(oDirObj->gameObject(), false);
    return;
  }
  const auto found = globalData::mMapDic.find(sDir);
  if (found == globalData::mMapDic.end()) {
    show(oDirObj->gameObject(), true);
    return;
  }
  // The table holds x, y, length and angle, while the thickness is chosen here: 13 for nType 4,
  // otherwise 27. An entry of 100, 0, 60, 90 gives a 60 by 27 piece at (100, 0), turned 90 degrees
  // about z.
  const auto& [x, y, length, angle] = found->second;
  szDir.assign(found->second.begin(), found->second.end());
  vPos = Vector3(static_cast<float>(x), static_cast<float>(y), 0);
  vSize = Vector2(static_cast<float>(length), nType == 4 ? 13.0f : 27.0f);
  place(dRect, vSize, vPos);
  oDirObj->transform().setLocalEulerAngles(Vector3(0, 0, static_cast<float>(angle)));
  oDirObj->color = Fun::StrToColor(connectorColour(nIsLuck), 1);
  show(oDirObj->gameObject(), true);
}

void OneMapItem::Preview() {
  if (GameContrl::inst) GameContrl::inst->OnPreviewMap(m_nMapId);
}

void OneMapItem::OnClickEvent() {
  if (!mapBaseXml || !mMapBastXml || nIsLuck == -1) return;
  // A passed level previews whatever its type, and a type 0 level previews even in state 0. Only
  // the other types go on to the video check below.
  if (nIsLuck == 2 || LuckType() == 0) {
    Preview();
    return;
  }
  if (nIsLuck == 1) {
    Preview();
  } else if (nIsLuck == 0) {
    // Blocks a second request while the video is pending; OnAdsOver allows taps again. It comes
    // before the call so that an OnAdsOver arriving during the call is not undone.
    UIClick::SetInteractable(eventBut.get(), false);
    if (mainUI::inst) mainUI::inst->OnLuckAdsMap(this);
  }
}

void OneMapItem::OnAdsOver() {
  UIClick::SetInteractable(eventBut.get(), true);
}
