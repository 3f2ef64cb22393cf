/*
 * Builds the shop window as a tree of UI objects and enters the parts to be driven later in the
 * window's UIGameObjList, at positions named by UIStore constants. That list is sized first and
 * then filled from the body down to the row template; a row carries a second list of its own, with
 * positions named by OneStoreItem. The free-diamonds button exists twice, made by one helper that
 * takes its seven positions as arguments. UIWindow and UIStore are added last, onto a finished
 * tree.
 */
#include "scene/ShopScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "lobby/OneStoreItem.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIStore.h"
#include "lobby/UIWindow.h"
#include "scene/UiBuild.h"
#include "util/Fun.h"

namespace {
const Color kShopPanel = Fun::StrToColor("1E2A44", 1);
const Color kRow = Fun::StrToColor("2B3C63", 1);
const Color kGreen = Fun::StrToColor("2FB36B", 1);
const Color kRed = Fun::StrToColor("D9534F", 1);
const Color kStep = Fun::StrToColor("3E5C9A", 1);
const Color kGold = Fun::StrToColor("FFE865", 1);

// Aligning left keeps the start of the text in place when its length changes, as with a balance or
// a price.
Text* leftLabel(GameObject* parent, const char* name, Vector2 at, Vector2 size, int font) {
  Text* label = UiBuild::LabelAt(parent, name, at, size, font);
  label->alignment = TextAnchor::MiddleLeft;
  return label;
}

/// One copy of the free-diamonds video button, its parts stored at the given positions.
void videoButton(UIGameObjList& list, GameObject* parent, Vector2 at, int button, int face,
                 int icon, int value, int dot, int count, int wait) {
  // The shop tints these pictures white or dimmed, so the face is a sprite, not a colour.
  GameObject* but = UiBuild::ButtonAt(parent, "videobut", at, Vector2(300, 110), Color::white());
  but->GetComponent<Image>()->sprite = Fun::GetSprite("UI/image/store/zsb");
  // Button and face are the same object here, because the picture to tint sits on the button
  // itself; the list still keeps a position for each.
  list.Set_GameObj(button, but);
  list.Set_GameObj(face, but);
  list.Set_GameObj(icon, UiBuild::Picture(but, "icon", Vector2(-90, 0), Vector2(80, 80),
                                          "UI/image/gameui/shipin")
                             ->gameObject());
  UiBuild::Picture(but, "zs", Vector2(10, 0), Vector2(60, 60), "UI/image/zs");
  list.Set_GameObj(value,
                   leftLabel(but, "value", Vector2(100, 0), Vector2(110, 70), 44)->gameObject());
  GameObject* red =
      UiBuild::Picture(but, "hongdian", Vector2(140, 48), Vector2(56, 56), {}, kRed)->gameObject();
  list.Set_GameObj(dot, red);
  // The count is a child of the red dot, so hiding the dot hides its number too.
  list.Set_GameObj(count,
                   UiBuild::LabelAt(red, "num", Vector2(0), Vector2(56, 56), 34)->gameObject());
  // The waiting text hangs from the button's parent, 80 below the button, so it can be shown or
  // hidden without regard to the button's own state.
  Text* loading = UiBuild::LabelAt(parent, "zbz", at + Vector2(0, -80), Vector2(300, 50), 30);
  loading->color = kGold;
  list.Set_GameObj(wait, loading->gameObject());
}

/// The prop row template: a button over the whole row, and its parts in the row's list.
GameObject* rowTemplate(GameObject* parent) {
  GameObject* row = UiBuild::ButtonAt(parent, "itemprefab", Vector2(0), Vector2(940, 230), kRow);
  auto* list = row->AddComponent<UIGameObjList>();
  // Sized so that kOwned is the last index; a OneStoreItem position beyond it needs a larger size
  // here.
  list->gameobjs.resize(OneStoreItem::kOwned + 1);
  list->Set_GameObj(
      OneStoreItem::kIcon,
      UiBuild::Picture(row, "icon", Vector2(-370, 15), Vector2(150, 150))->gameObject());
  list->Set_GameObj(
      OneStoreItem::kOwned,
      UiBuild::LabelAt(row, "havenum", Vector2(-370, -85), Vector2(160, 44), 34)->gameObject());
  list->Set_GameObj(
      OneStoreItem::kName,
      UiBuild::ShrinkToFit(leftLabel(row, "name", Vector2(-90, 70), Vector2(380, 60), 46), 30)
          ->gameObject());
  Text* desc = leftLabel(row, "desc", Vector2(-90, 0), Vector2(380, 80), 30);
  // Wrapping lets a long description use a second line before its font shrinks from 30 towards 18.
  desc->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  UiBuild::ShrinkToFit(desc, 18);
  list->Set_GameObj(OneStoreItem::kDesc, desc->gameObject());
  list->Set_GameObj(OneStoreItem::kSub, UiBuild::ButtonAt(row, "subbut", Vector2(-235, -75),
                                                          Vector2(70, 70), kStep, "-", 50));
  list->Set_GameObj(
      OneStoreItem::kNum,
      UiBuild::LabelAt(row, "num", Vector2(-145, -75), Vector2(100, 70), 46)->gameObject());
  list->Set_GameObj(OneStoreItem::kAdd, UiBuild::ButtonAt(row, "addbut", Vector2(-55, -75),
                                                          Vector2(70, 70), kStep, "+", 50));
  GameObject* buy = UiBuild::ButtonAt(row, "buybut", Vector2(320, 0), Vector2(250, 120), kGreen);
  list->Set_GameObj(OneStoreItem::kBuy, buy);
  // The diamond picture and the number share this group, so one switch shows or hides the whole
  // price. The lock text below is its sibling on the same button and can take its place.
  GameObject* price = UiBuild::Element(buy, "price", Vector2(0), Vector2(220, 90));
  UiBuild::Picture(price, "zs", Vector2(-70, 0), Vector2(60, 60), "UI/image/zs");
  list->Set_GameObj(OneStoreItem::kPriceGroup, price);
  list->Set_GameObj(
      OneStoreItem::kPrice,
      leftLabel(price, "pricenum", Vector2(40, 0), Vector2(140, 80), 46)->gameObject());
  Text* lock = UiBuild::LabelAt(buy, "lock", Vector2(0), Vector2(240, 110), 30);
  lock->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  UiBuild::ShrinkToFit(lock, 20);
  list->Set_GameObj(OneStoreItem::kLock, lock->gameObject());
  return row;
}

/// The scrolling list of prop rows; returns its content.
GameObject* propsList(GameObject* page) {
  // The view clips whatever sticks out of its 960 by 850 box, and the content object inside it is
  // what moves, up and down only. Clamped movement stops the content at its ends instead of
  // letting it spring past them.
  GameObject* view = UiBuild::Element(page, "scroll", Vector2(0, -130), Vector2(960, 850));
  view->AddComponent<RectMask2D>();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Clamped;
  GameObject* content = GameObject::Create("content", &view->transform());
  RectTransform* rect = RectTransform::Of(content);
  // The anchors span the view's top edge and the pivot sits on the content's own top, so the
  // content grows downwards as rows are added and the first row stays at the top. With a width
  // delta of 0 it is exactly as wide as the view.
  rect->anchorMin = Vector2(0, 1);
  rect->anchorMax = Vector2(1, 1);
  rect->pivot = Vector2(0.5f, 1);
  rect->sizeDelta = Vector2(0, 850);
  auto* column = content->AddComponent<VerticalLayoutGroup>();
  column->spacing = 20;
  column->childAlignment = TextAnchor::UpperCenter;
  // The fitter takes the height from the column, replacing the starting 850. Five rows of 230 with
  // gaps of 20 need 5 * 230 + 4 * 20 = 1230, which leaves 380 to scroll in a view of 850.
  content->AddComponent<ContentSizeFitter>()->verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = rect;
  return content;
}
}  // namespace

UIStore* ShopScene::Build(GameObject* windowRoot) {
  GameObject* window = UiBuild::Stretched(windowRoot, "UIStore");
  UiBuild::Dimmer(window, "dim");
  auto* list = window->AddComponent<UIGameObjList>();
  // Both arrays get their full length before the first Set_GameObj, since the entries are stored
  // by position and not in rising order.
  list->gameobjs.resize(UIStore::kEntryCount);
  list->gameobjname.resize(UIStore::kEntryCount);
  GameObject* body = UiBuild::Element(window, "body", Vector2(0), Vector2(1020, 1640));
  body->AddComponent<Image>()->color = kShopPanel;
  list->Set_GameObj(UIStore::kBody, body);
  list->Set_GameObj(
      UIStore::kTitle,
      UiBuild::LabelAt(body, "title", Vector2(0, 740), Vector2(700, 100), 66)->gameObject());
  list->Set_GameObj(UIStore::kClose, UiBuild::ButtonAt(body, "closebut", Vector2(440, 740),
                                                       Vector2(100, 100), kRed, "X", 56));

  // Top bar: the balance and the first copy of the free-diamonds button.
  UiBuild::Picture(body, "zsicon", Vector2(-420, 600), Vector2(90, 90), "UI/image/store/zsd");
  list->Set_GameObj(
      UIStore::kDiamondCount,
      leftLabel(body, "diamond", Vector2(-240, 600), Vector2(260, 90), 60)->gameObject());
  videoButton(*list, body, Vector2(320, 600), UIStore::kVideoButton, UIStore::kVideoFace,
              UIStore::kVideoIcon, UIStore::kFreeValue, UIStore::kRedDot, UIStore::kFreeCount,
              UIStore::kNoVideo);

  GameObject* tab = UiBuild::Element(body, "daojibut", Vector2(-360, 470), Vector2(260, 100));
  auto* tabFace = tab->AddComponent<Image>();
  tabFace->sprite = Fun::GetSprite("UI/image/store/mr_daojibut");
  // The tab's own image is the button's target graphic, so press and hover feedback tints the same
  // picture that the tab shows.
  tab->AddComponent<Button>()->targetGraphic = tabFace;
  list->Set_GameObj(UIStore::kDaoJuTabButton, tab);
  list->Set_GameObj(UIStore::kDaoJuTabLabel,
                    UiBuild::Label(UiBuild::Stretched(tab, "Text"), 44)->gameObject());

  // The props page: a free-diamonds banner with the second copy, then the rows.
  GameObject* page = UiBuild::Element(body, "tab_daoju_1", Vector2(0, -180), Vector2(980, 1180));
  list->Set_GameObj(UIStore::kDaoJuTab, page);
  UiBuild::Picture(page, "banner", Vector2(0, 490), Vector2(960, 180), {}, kRow);
  Text* free = leftLabel(page, "bannerfree", Vector2(-250, 490), Vector2(420, 80), 54);
  free->color = kGold;
  list->Set_GameObj(UIStore::kTabFreeLabel, free->gameObject());
  // Same helper as in the top bar, but with the positions ending in 2 and the page as parent, so
  // this copy disappears with the page while the first one stays.
  videoButton(*list, page, Vector2(300, 505), UIStore::kVideoButton2, UIStore::kVideoFace2,
              UIStore::kVideoIcon2, UIStore::kFreeValue2, UIStore::kRedDot2, UIStore::kFreeCount2,
              UIStore::kNoVideo2);
  list->Set_GameObj(
      UIStore::kTabTitle,
      leftLabel(page, "listtitle", Vector2(-240, 340), Vector2(460, 70), 46)->gameObject());
  Text* footer = UiBuild::LabelAt(page, "footer", Vector2(0, -572), Vector2(900, 36), 28);
  footer->color = Fun::StrToColor("8FA3C8", 1);
  // The small footer line is the entry at kTabListTitle; the heading above the rows is the one at
  // kTabTitle.
  list->Set_GameObj(UIStore::kTabListTitle, footer->gameObject());
  list->Set_GameObj(UIStore::kListContent, propsList(page));
  // The template hangs under the page, not in the scroll content, so the column neither places it
  // nor counts it in its height.
  GameObject* row = rowTemplate(page);
  list->Set_GameObj(UIStore::kRowTemplate, row);

  // UIWindow gets its body before UIStore joins the object, so UIStore finds the list, the window
  // component and the controls in place however early it wakes.
  window->AddComponent<UIWindow>()->oBody = body;
  return window->AddComponent<UIStore>();
}
