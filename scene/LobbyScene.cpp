/*
 * Builds the lobby canvas: a recycling map list, a top bar with the diamond count, a bottom bar of
 * four buttons, the start button and the extra-ball button. Helpers create the pieces, and Build
 * files them in a UIGameObjList under fixed slot numbers, which is how mainUI gets at them. Map
 * nodes use the same scheme on a smaller scale, each cell carrying its own ordered list. In both
 * cases the controlling component is added after its list is filled.
 */
#include "scene/LobbyScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LoopListView.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "lobby/OneMapGroup.h"
#include "lobby/OneMapItem.h"
#include "lobby/UIGameObjList.h"
#include "lobby/mainUI.h"
#include "scene/UiBuild.h"
#include "util/Fun.h"

namespace {
const Color kBackdrop = Fun::StrToColor("10182B", 1);
const Color kMapBar = Fun::StrToColor("1E2A44", 0.95f);
const Color kMapButton = Fun::StrToColor("2E6FD8", 1);
const Color kStart = Fun::StrToColor("2FB36B", 1);
const Color kRed = Fun::StrToColor("FF3B30", 1);
const Color kClear = Color::clear();

// Map cells are 250 canvas units square, four to a row.
constexpr float kCell = 250;
// Used for the bar itself and for the space the map list leaves free, so the two stay in step.
constexpr float kTopBar = 200;
constexpr float kBottomBar = 260;

// The position is the offset from the anchor to the pivot, so the pivot decides which point of the
// element is placed and which point it turns about or grows from.
GameObject* anchoredAt(GameObject* parent, const char* name, Vector2 anchor, Vector2 position,
                       Vector2 size, Vector2 pivot = Vector2(0.5f)) {
  GameObject* go = UiBuild::Element(parent, name, anchor, position, size);
  RectTransform::Of(go)->pivot = pivot;
  return go;
}

// An empty sprite name leaves a plain coloured rectangle. The pointer passes through, so a picture
// never blocks the button under it.
Image* picture(GameObject* go, const std::string& sprite, Color color = Color::white()) {
  auto* image = go->AddComponent<Image>();
  if (!sprite.empty()) image->sprite = Fun::GetSprite(sprite);
  image->color = color;
  image->raycastTarget = false;
  return image;
}

// A child of the button near its upper right corner, hidden until there is something to announce.
GameObject* redDot(GameObject* button) {
  GameObject* dot = UiBuild::Picture(button, "red", Vector2(70, 70), Vector2(40, 40),
                                     "UI/image/common/ball", kRed)
                        ->gameObject();
  dot->SetActive(false);
  return dot;
}

// A connector piece: starts at its anchor on the link layer's edge and runs along its angle.
GameObject* connector(GameObject* layer, const char* name, Vector2 anchor) {
  // The pivot is the middle of the left end, so turning the piece swings it about its starting
  // point and changing its width lengthens it away from there.
  GameObject* piece =
      anchoredAt(layer, name, anchor, Vector2(0), Vector2(60, 27), Vector2(0, 0.5f));
  picture(piece, "UI/image/common/white");
  piece->SetActive(false);
  return piece;
}

// One map node in its cell, with its indexed list in the order the node reads it.
GameObject* node(GameObject* row, int k) {
  // k counts from 1: columns 1 to 4 give x -375, -125, 125 and 375, which centres four 250-unit
  // cells in the row.
  const std::string name = "item" + std::to_string(k);
  GameObject* cell = UiBuild::Element(
      row, name.c_str(), Vector2(-1.5f * kCell + kCell * (k - 1), 0), Vector2(kCell, kCell));
  // Transparent, but it gives the Button a touch area as large as the cell.
  cell->AddComponent<Image>()->color = kClear;
  cell->AddComponent<Button>();
  // Made first, so the connectors lie behind the node's background and body.
  GameObject* link = UiBuild::Element(cell, "linkobj", Vector2(0), Vector2(200, 200));
  // d0 to d3 start at the middle of the left, top, right and bottom edges; the two others start at
  // the centre. Their angles are not set here.
  GameObject* d0 = connector(link, "d0", Vector2(0, 0.5f));
  GameObject* d1 = connector(link, "d1", Vector2(0.5f, 1));
  GameObject* d2 = connector(link, "d2", Vector2(1, 0.5f));
  GameObject* d3 = connector(link, "d3", Vector2(0.5f, 0));
  GameObject* other = connector(link, "link", Vector2(0.5f));
  GameObject* d4 = connector(link, "d4", Vector2(0.5f));
  GameObject* bg = UiBuild::Element(cell, "itembg", Vector2(0), Vector2(200, 200));
  picture(bg, "UI/image/mainui/gk");
  GameObject* body = UiBuild::Element(cell, "body", Vector2(0), Vector2(200, 200));
  Text* number = UiBuild::LabelAt(body, "num", Vector2(0, 18), Vector2(200, 100), 76);
  GameObject* stars = UiBuild::Element(body, "stars", Vector2(0, -58), Vector2(180, 56));
  // The children are named "1" to "3" and stand at x -56, 0 and 56, with 4 units between them.
  for (int s = 1; s <= 3; ++s)
    UiBuild::Picture(stars, std::to_string(s).c_str(), Vector2(-56 + 56.0f * (s - 1), 0),
                     Vector2(52, 52), "UI/image/gameui/xxing1");
  Text* serial = UiBuild::LabelAt(cell, "bianhao", Vector2(0, -100), Vector2(200, 40), 28);
  GameObject* lock = UiBuild::Element(cell, "suo", Vector2(0), Vector2(200, 200));
  picture(lock, "UI/image/mainui/suo1");
  GameObject* icon = UiBuild::Element(cell, "icon", Vector2(0, 10), Vector2(150, 150));
  picture(icon, {});
  GameObject* video = UiBuild::Element(cell, "videomark", Vector2(70, 70), Vector2(72, 72));
  picture(video, "UI/image/mainui/t_1");
  video->SetActive(false);

  auto* list = cell->AddComponent<UIGameObjList>();
  // This order differs from the creation order and must be kept: 0 body, 1 number, 2 to 5 d0 to
  // d3, 6 stars, 7 video, 8 serial, 9 the "link" piece, 10 lock, 11 link layer, 12 background, 13
  // icon, 14 d4.
  for (GameObject* entry : {body, number->gameObject(), d0, d1, d2, d3, stars, video,
                            serial->gameObject(), other, lock, link, bg, icon, d4})
    list->Add(entry);
  // The map's big nodes stand in one cell like the others (the map keeps no 2 x 2 block free
  // for them): drawn a little larger, centred in their cell, as their locks are.
  auto* item = cell->AddComponent<OneMapItem>();
  // 240 units against 200 for an ordinary node, which still leaves 5 units to each cell edge.
  item->vBigSize = Vector2(kCell - 10, kCell - 10);
  item->vBigPos = Vector3(0);
  return cell;
}

GameObject* mapRowTemplate(GameObject* content) {
  GameObject* row = UiBuild::Element(content, "RowPrefab", Vector2(0), Vector2(4 * kCell, kCell));
  auto* group = row->AddComponent<OneMapGroup>();
  // mItemList counts from 0, so "item1" is entry 0.
  for (int k = 1; k <= 4; ++k)
    group->mItemList.emplace_back(node(row, k)->GetComponent<OneMapItem>());
  // The row is a model for the list to copy, so it must not show itself.
  row->SetActive(false);
  return row;
}

// The map list: a vertical recycling list below the top bar (rows pass under the bottom bar).
LoopListView* mapList(GameObject* root, GameObject*& content) {
  GameObject* view = UiBuild::Stretched(root, "mLoopListView");
  RectTransform* rt = RectTransform::Of(view);
  // The view is stretched, so sizeDelta is relative to the parent: 200 shorter, then moved down by
  // 100. The top edge drops by 200 and the bottom edge stays where it was.
  rt->sizeDelta = Vector2(0, -kTopBar);
  rt->setAnchoredPosition(Vector2(0, -kTopBar / 2));
  view->AddComponent<Image>()->color = kBackdrop;
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  // Hung by its top edge with no height yet, so it extends downwards as rows are laid out. Also
  // handed back through the reference parameter.
  content = anchoredAt(view, "content", Vector2(0.5f, 1), Vector2(0), Vector2(4 * kCell, 0),
                       Vector2(0.5f, 1));
  scroll->content = RectTransform::Of(content);
  auto* list = view->AddComponent<LoopListView>();
  list->itemPrefabs.emplace_back(mapRowTemplate(content));
  return list;
}

// Returns the bar and fills in the two references, because the caller files those parts in slots
// of their own.
GameObject* topBar(GameObject* root, Text*& diamonds, GameObject*& add) {
  GameObject* top = anchoredAt(root, "topObj", Vector2(0.5f, 1), Vector2(0, -kTopBar / 2),
                               Vector2(1080, kTopBar));
  picture(top, {}, kMapBar);
  UiBuild::Picture(top, "zs", Vector2(-380, 0), Vector2(96, 96), "UI/image/mainui/zs");
  diamonds = UiBuild::LabelAt(top, "zsNum", Vector2(-180, 0), Vector2(260, 90), 64, "0");
  add = UiBuild::ButtonAt(top, "addzsbut", Vector2(20, 0), Vector2(90, 90), kStart, "+", 64);
  return top;
}

// A bottom-bar button with its icon and a caption the lobby fills in the player's language.
GameObject* barButton(GameObject* bar, const char* name, float x, const std::string& sprite) {
  GameObject* button = UiBuild::ButtonAt(bar, name, Vector2(x, 10), Vector2(240, 220), kMapButton);
  // An empty name skips the icon, for a button whose caller makes its own.
  if (!sprite.empty()) UiBuild::Picture(button, "icon", Vector2(0, 25), Vector2(120, 120), sprite);
  UiBuild::ShrinkToFit(UiBuild::LabelAt(button, "caption", Vector2(0, -80), Vector2(240, 50), 34),
                       22);
  return button;
}
}  // namespace

mainUI* LobbyScene::Build() {
  GameObject* root = UiBuild::ScreenCanvas("mainUI", 20);
  auto* list = root->AddComponent<UIGameObjList>();
  // Both arrays are sized before the slots are set out of order. The highest slot used is 34, so
  // 35 entries are needed. Slots 7 to 12, 22 and 29 to 33 are not filled here.
  list->gameobjs.resize(35);
  list->gameobjname.resize(35);

  GameObject* content = nullptr;
  LoopListView* map = mapList(root, content);
  list->Set_GameObj(17, map->gameObject());
  list->Set_GameObj(34, content);

  Text* diamonds = nullptr;
  GameObject* add = nullptr;
  // This call also sets diamonds and add, so the two lines that use them have to follow it.
  list->Set_GameObj(18, topBar(root, diamonds, add));
  list->Set_GameObj(19, diamonds->gameObject());
  list->Set_GameObj(20, add);

  GameObject* bar = anchoredAt(root, "DownButList", Vector2(0.5f, 0), Vector2(0, kBottomBar / 2),
                               Vector2(1080, kBottomBar));
  picture(bar, {}, kMapBar);
  list->Set_GameObj(2, bar);
  // The four buttons stand at -405, -135, 135 and 405. At 240 wide they leave gaps of 30 and end
  // at 525, inside the bar's half width of 540.
  GameObject* skins = barButton(bar, "tqbut", -405, "UI/image/store/buttle/buttle1");
  list->Set_GameObj(3, skins);
  list->Set_GameObj(4, redDot(skins));
  GameObject* shop = barButton(bar, "lbbut", -135, "UI/image/store/zsd");
  list->Set_GameObj(5, shop);
  list->Set_GameObj(6, redDot(shop));
  GameObject* star = barButton(bar, "XingBut", 135, {});
  // Made here instead of in barButton because the icon needs its own slot, and it sits higher to
  // leave room for the timer line.
  GameObject* starIcon =
      UiBuild::Picture(star, "XingIcon", Vector2(0, 40), Vector2(100, 100), "UI/image/gameui/xxing")
          ->gameObject();
  list->Set_GameObj(13, star);
  list->Set_GameObj(14, starIcon);
  list->Set_GameObj(15, redDot(star));
  list->Set_GameObj(
      16, UiBuild::LabelAt(star, "TxingTime", Vector2(0, -28), Vector2(240, 44), 34)->gameObject());
  list->Set_GameObj(21, barButton(bar, "shezhibut", 405, "UI/image/mainui/shezhi"));

  // A holder around the button: slot 1 can hide or move the whole group while slot 0 is the part
  // to tap.
  GameObject* startObj = UiBuild::Element(root, "startbutObj", Vector2(0, -560), Vector2(600, 190));
  GameObject* start =
      UiBuild::ButtonAt(startObj, "beginGameBut", Vector2(0), Vector2(600, 190), kStart);
  UiBuild::LabelAt(start, "tStartTxt", Vector2(0), Vector2(560, 170), 90);
  list->Set_GameObj(0, start);
  list->Set_GameObj(1, startObj);

  GameObject* extra =
      UiBuild::ButtonAt(root, "oAddButtle", Vector2(0, -790), Vector2(520, 140), Color::white());
  // The white colour passed to the button lets this sprite keep its own colours.
  extra->GetComponent<Image>()->sprite = Fun::GetSprite("UI/image/common/button");
  Image* videoIcon = UiBuild::Picture(extra, "oAddIcon", Vector2(-170, 0), Vector2(100, 100),
                                      "UI/image/gameui/shipin");
  UiBuild::LabelAt(extra, "tAdd", Vector2(40, 0), Vector2(280, 110), 60, "+5");
  UiBuild::Picture(extra, "ball", Vector2(170, 0), Vector2(70, 70), "UI/image/common/ball");
  GameObject* ready = UiBuild::Picture(extra, "oAddButtleLuck", Vector2(240, 50), Vector2(50, 50),
                                       "UI/image/mainui/t_1")
                          ->gameObject();
  // Lies below the button's lower edge (y -75 against -70) but is its child, so it hides with it.
  GameObject* waiting =
      UiBuild::LabelAt(extra, "tJzzTxt", Vector2(0, -100), Vector2(520, 50), 36)->gameObject();
  list->Set_GameObj(23,
                    UiBuild::Picture(root, "oAddImg", Vector2(0), Vector2(10, 10))->gameObject());
  list->Set_GameObj(24, extra);
  list->Set_GameObj(25, ready);
  list->Set_GameObj(26, waiting);
  list->Set_GameObj(27, videoIcon->gameObject());

  GameObject* back =
      UiBuild::ButtonAt(root, "backbut", Vector2(-430, 830), Vector2(150, 120), kMapBar, "<", 80);
  list->Set_GameObj(28, back);
  // Added last, so the slots above are set before mainUI can read them.
  return root->AddComponent<mainUI>();
}
