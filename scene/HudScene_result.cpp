// The overlay's result window (win, rainbow reward, revive offer, pause) and the add-star
// window.
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "hud/StarEffect.h"
#include "hud/UIAddStarCon.h"
#include "hud/gameBodyUI.h"
#include "lobby/OneButtleShowCon.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIWindow.h"
#include "scene/HudScene.h"
#include "scene/UiBuild.h"
#include "util/Fun.h"

namespace {
// Built during static initialisation, so Fun::StrToColor must not rely on anything the game sets
// up later. The hex string carries the colour and the second argument the alpha.
const Color kGreen = Fun::StrToColor("2FB36B", 1);
const Color kBlue = Fun::StrToColor("2E6FD8", 1);
const Color kGrey = Fun::StrToColor("5A6478", 1);

// Records the label with its text id and hands the same pointer back, so a creation call can be
// wrapped in place. The labels passed in are built without text; the id in szFixedTexts is what
// ties them to their wording.
Text* fixed(gameBodyUI& hud, Text* label, int textId) {
  hud.szFixedTexts.emplace_back(label, textId);
  return label;
}

// Builds "star<n>" and wires its StarEffect to its own picture and flare. The flare is a child of
// the star, so it moves and hides with it.
void resultStar(GameObject* row, int n, Vector2 at) {
  const std::string name = "star" + std::to_string(n);
  Image* image =
      UiBuild::Picture(row, name.c_str(), at, Vector2(180, 180), "UI/image/gameui/xxing1");
  auto* star = image->gameObject()->AddComponent<StarEffect>();
  star->bgimg = image;
  Image* fx = UiBuild::Picture(image->gameObject(), "RatingFx", Vector2(0), Vector2(280, 280),
                               "UI/image/common/ball", Fun::StrToColor("FFF2A8", 0.45f));
  // Starts dark; whatever plays the rating switches it on through RatingFx.
  fx->gameObject()->SetActive(false);
  star->RatingFx = fx->gameObject();
}

// Shares the body with the win and reward panels, and its title occupies the same box as the win
// panel's level label, so it is built hidden and must not be shown together with them.
void revivePanel(GameObject* body, gameBodyUI& hud) {
  GameObject* panel = UiBuild::Stretched(body, "oFuHuo");
  fixed(hud, UiBuild::LabelAt(panel, "fhtitle", Vector2(0, 400), Vector2(800, 90), 64), 5001);
  fixed(hud, UiBuild::LabelAt(panel, "freetxt", Vector2(0, 300), Vector2(800, 70), 48), 5002);
  // This line can run long, so it may shrink from size 40 instead of spilling out of its 800-unit
  // box.
  Text* line = UiBuild::ShrinkToFit(
      UiBuild::LabelAt(panel, "tFuhuoText", Vector2(0, 215), Vector2(800, 60), 40), 28);
  fixed(hud, line, 1007);
  Text* other = UiBuild::LabelAt(panel, "tOtherText", Vector2(0, 150), Vector2(800, 60), 34);
  other->color = Fun::StrToColor("B8C4DC", 1);
  fixed(hud, other, 1008);
  // The button gets no caption of its own. The icon covers x -295 to -205 and the separate label
  // -195 to 285, which leaves a 10-unit gap between them.
  GameObject* revive =
      UiBuild::ButtonAt(panel, "oAdsBut", Vector2(0, 20), Vector2(640, 140), kGreen);
  UiBuild::Picture(revive, "icon", Vector2(-250, 0), Vector2(90, 90), "UI/image/gameui/shipin");
  fixed(hud,
        UiBuild::ShrinkToFit(
            UiBuild::LabelAt(revive, "label", Vector2(45, 0), Vector2(480, 120), 40), 28),
        5003);
  hud.oAdsBut = revive;
  // Spans y -160 to -60, so its lower edge just meets the top of the daily progress button, which
  // sits outside this panel and can be visible at the same time.
  hud.oNoThanksBut = UiBuild::ButtonAt(panel, "oNoThanksBut", Vector2(0, -110), Vector2(360, 100),
                                       kGrey, "No thanks", 40);
  panel->SetActive(false);
  hud.oFuHuo = panel;
}

// Level, picture and count are left blank here and kept in the overlay's fields, to be filled
// before the panel is shown.
void rewardPanel(GameObject* body, gameBodyUI& hud) {
  GameObject* panel = UiBuild::Stretched(body, "oRewardUI");
  hud.tRewardLevel = UiBuild::LabelAt(panel, "tRewardLevel", Vector2(0, 330), Vector2(800, 90), 64);
  // Created before ItemImg and on the same centre, so the 300-unit glow lies behind the 160-unit
  // picture and shows around it.
  hud.oRewardEffect = UiBuild::Picture(panel, "oRewardEffect", Vector2(0, 120), Vector2(300, 300),
                                       {}, Fun::StrToColor("FFE865", 0.35f))
                          ->gameObject();
  hud.ItemImg = UiBuild::Picture(panel, "ItemImg", Vector2(0, 120), Vector2(160, 160));
  hud.tItemNum = UiBuild::LabelAt(panel, "tItemNum", Vector2(0, -20), Vector2(300, 70), 52);
  panel->SetActive(false);
  hud.oRewardUI = panel;
}

// The daily star reward's button: a glowing star while a tier can be claimed, the claim label
// or today's progress beside it.
void dailyProgress(GameObject* body, gameBodyUI& hud) {
  GameObject* button = UiBuild::ButtonAt(body, "bToDayBut", Vector2(0, -205), Vector2(720, 90),
                                         Fun::StrToColor("2A3A5E", 1));
  // Larger than the 70-unit icon made after it at the same spot, so it shows as a halo. It has its
  // own object so the glow can be toggled without touching the icon.
  Image* glow = UiBuild::Picture(button, "oToDayEffect", Vector2(-300, 0), Vector2(130, 130),
                                 "UI/image/gameui/xxing", Fun::StrToColor("FFE865", 0.6f));
  glow->gameObject()->SetActive(false);
  hud.oToDayEffect = glow->gameObject();
  UiBuild::Picture(button, "icon", Vector2(-300, 0), Vector2(70, 70), "UI/image/gameui/xxing");
  // Groups both numbers so one SetActive switches the whole progress display.
  GameObject* group = UiBuild::Element(button, "oJdObj", Vector2(30, 0), Vector2(400, 70));
  hud.tToDayNowJinDu =
      UiBuild::LabelAt(group, "tToDayNowJinDu", Vector2(-45, 0), Vector2(90, 70), 48);
  hud.tToDayJinDu = UiBuild::LabelAt(group, "tToDayJinDu", Vector2(45, 0), Vector2(120, 70), 48);
  hud.oJdObj = group;
  // Its box covers the progress group's area, so the two must not be visible together. Neither is
  // hidden here; the overlay has to choose.
  Text* claim = UiBuild::LabelAt(button, "tToDayDjlq", Vector2(40, 0), Vector2(600, 80), 36);
  claim->color = Fun::StrToColor("FFE865", 1);
  hud.tToDayDjlq = claim;
  hud.bToDayBut = button;
}

// Fills the strip under the daily button: that one ends at y -250, where this one begins (-295 +
// 45).
void freeVideo(GameObject* body, gameBodyUI& hud) {
  GameObject* button = UiBuild::ButtonAt(body, "bFreeVideoBut", Vector2(0, -295), Vector2(420, 90),
                                         Fun::StrToColor("E08A1E", 1));
  UiBuild::Picture(button, "icon", Vector2(-150, 0), Vector2(70, 70), "UI/image/gameui/shipin");
  hud.tFreeRewardNum =
      UiBuild::LabelAt(button, "tFreeRewardNum", Vector2(90, 0), Vector2(150, 80), 40);
  // A child of the number, so hiding the number takes the icon with it.
  UiBuild::Picture(hud.tFreeRewardNum->gameObject(), "zs", Vector2(-90, 0), Vector2(50, 50),
                   "UI/image/zs");
  // Overlaps the reward number, so it should replace that number rather than join it. The overlay
  // keeps the object instead of the Text because the wording comes from the fixed text id.
  Text* wait = UiBuild::LabelAt(button, "tZbzTxt", Vector2(60, 0), Vector2(300, 80), 32);
  fixed(hud, wait, 5007);
  hud.tZbzTxt = wait->gameObject();
  // Centred on the button's top edge, 10 units in from its right side. The count is its child, so
  // both disappear together.
  Image* badge = UiBuild::Picture(button, "oFreeHd", Vector2(200, 45), Vector2(56, 56), {},
                                  Fun::StrToColor("D9534F", 1));
  hud.tFreeNum = UiBuild::LabelAt(badge->gameObject(), "tFreeNum", Vector2(0), Vector2(56, 56), 30);
  hud.oFreeHd = badge->gameObject();
  button->SetActive(false);
  hud.bFreeVideoBut = button;
}
// A tile: the skin's icon "djicon" over its label "dybut/dytxt"; the tile is the button.
OneButtleShowCon* skinTile(GameObject* panel, int n) {
  // With n from 0 to 3 the tiles stand at x -285, -95, 95 and 285. At 170 wide they leave 20 units
  // between neighbours and end at 370, inside the panel's half width of 380.
  const std::string name = "tile" + std::to_string(n);
  GameObject* tile = UiBuild::ButtonAt(panel, name.c_str(), Vector2(-285 + 190 * n, 0),
                                       Vector2(170, 210), Fun::StrToColor("1E2A44", 1));
  GameObject* icon = UiBuild::Element(tile, "djicon", Vector2(0, 25), Vector2(130, 130));
  // The icon must not take the pointer, or it would catch taps meant for the tile's button.
  icon->AddComponent<RawImage>()->raycastTarget = false;
  GameObject* label = UiBuild::Element(tile, "dybut", Vector2(0, -70), Vector2(160, 50));
  UiBuild::LabelAt(label, "dytxt", Vector2(0), Vector2(160, 50), 32);
  // Added after the icon and label, so both children already exist when the component looks for
  // them.
  return tile->AddComponent<OneButtleShowCon>();
}

// A large button for one skin above a row of four tiles, under one group so the overlay can show
// or hide the lot.
void skinShortcut(GameObject* body, gameBodyUI& hud) {
  GameObject* group = UiBuild::Element(body, "oButtleShow", Vector2(0, 190), Vector2(900, 460));
  // Fully transparent: it supplies a 220-unit touch area, while the picture and label inside
  // supply the look.
  GameObject* button = UiBuild::ButtonAt(group, "bButtonButtle", Vector2(0, 120), Vector2(220, 220),
                                         Color{0, 0, 0, 0});
  GameObject* picture = UiBuild::Element(button, "oButtleImg", Vector2(0, 20), Vector2(150, 150));
  picture->AddComponent<RawImage>()->raycastTarget = false;
  hud.oButtleImg = picture->GetComponent<RawImage>();
  hud.oButtleTxt = fixed(
      hud, UiBuild::LabelAt(button, "oButtleTxt", Vector2(0, -85), Vector2(220, 50), 40), 10075);
  hud.bButtonButtle = button;
  GameObject* panel = UiBuild::Element(group, "oButtleList", Vector2(0, -110), Vector2(760, 210));
  // The list index equals the tile number, left to right. Entries are appended, so a second build
  // on the same hud would leave eight.
  for (int n = 0; n < 4; ++n) hud.szButtleShowList.emplace_back(skinTile(panel, n));
  group->SetActive(false);
  hud.oButtleShow = group;
}
}  // namespace

// Lays out one window whose body holds alternative panels. The window and its panels have separate
// active flags, so showing a result takes both: the window on, then the wanted panel.
void HudScene::Result(GameObject* root, gameBodyUI& hud) {
  GameObject* window = UiBuild::Stretched(root, "oResultUI");
  // Made before the body so that it lies behind it.
  UiBuild::Dimmer(window, "dim", 0.7f);
  GameObject* body =
      UiBuild::Picture(window, "body", Vector2(0, 60), Vector2(900, 1000), "UI/image/common/panel")
          ->gameObject();
  auto* frame = window->AddComponent<UIWindow>();
  frame->oBody = body;

  GameObject* win = UiBuild::Stretched(body, "oJieSuan");
  hud.tNowLevelTxt = UiBuild::LabelAt(win, "tNowLevelTxt", Vector2(0, 400), Vector2(800, 90), 64);
  win->SetActive(false);
  hud.oJieSuan = win;
  // Under the win panel but with its own flag: the stars appear when both the panel and this row
  // are active.
  GameObject* stars = UiBuild::Element(win, "oStartList", Vector2(0, 170), Vector2(700, 260));
  // Spacing of 220 leaves 40 units between the 180-unit stars, and the middle one stands 50 higher
  // than its neighbours.
  resultStar(stars, 1, Vector2(-220, -20));
  resultStar(stars, 2, Vector2(0, 30));
  resultStar(stars, 3, Vector2(220, -20));
  stars->SetActive(false);
  hud.oStartList = stars;
  revivePanel(body, hud);
  rewardPanel(body, hud);
  dailyProgress(body, hud);
  freeVideo(body, hud);
  skinShortcut(body, hud);

  // The middle button is wider: the three cover -375 to -155, -135 to 135 and 155 to 375, with
  // 20-unit gaps.
  GameObject* row = UiBuild::Element(body, "oResultList", Vector2(0, -395), Vector2(860, 130));
  hud.zjmbut =
      UiBuild::ButtonAt(row, "zjmbut", Vector2(-265, 0), Vector2(220, 115), kGrey, "MENU", 40);
  hud.xygbut = UiBuild::ButtonAt(row, "xygbut", Vector2(0, 0), Vector2(270, 115), kGreen);
  // Given its own label object because the overlay changes this caption, unlike the fixed ones
  // beside it.
  hud.tButText = UiBuild::Label(UiBuild::Stretched(hud.xygbut.get(), "tButText"), 44);
  hud.cxyxbut =
      UiBuild::ButtonAt(row, "cxyxbut", Vector2(265, 0), Vector2(220, 115), kBlue, "REPLAY", 40);
  hud.oResultList = row;
  window->SetActive(false);
  hud.oResultUI = window;
}

// Builds the window hidden and passes its parts on by list position, not by hud fields.
void HudScene::AddStar(GameObject* root, gameBodyUI& hud) {
  GameObject* window = UiBuild::Stretched(root, "UIAddStarCon");
  UiBuild::Dimmer(window, "dim", 0.6f);
  GameObject* body =
      UiBuild::Picture(window, "body", Vector2(0), Vector2(800, 640), "UI/image/common/panel")
          ->gameObject();
  // Position is the contract with the reader of this list: 0 title, 1 close, 2 body, 3 text, 4
  // get, 5 the caption of get, 6 replay. The star picture is not listed. Inserting an entry in the
  // middle shifts those after it.
  auto* list = window->AddComponent<UIGameObjList>();
  list->Add(UiBuild::LabelAt(body, "title", Vector2(0, 240), Vector2(700, 80), 56)->gameObject());
  list->Add(UiBuild::ButtonAt(body, "close", Vector2(350, 270), Vector2(80, 80), kGrey, "X", 40));
  list->Add(body);
  UiBuild::Picture(body, "star", Vector2(0, 90), Vector2(160, 160), "UI/image/gameui/xxing");
  list->Add(UiBuild::LabelAt(body, "text", Vector2(0, -30), Vector2(700, 70), 40)->gameObject());
  GameObject* get = UiBuild::ButtonAt(body, "get", Vector2(150, -200), Vector2(280, 110), kGreen);
  list->Add(get);
  list->Add(UiBuild::Label(UiBuild::Stretched(get, "Text"), 44)->gameObject());
  list->Add(UiBuild::ButtonAt(body, "replay", Vector2(-150, -200), Vector2(280, 110), kBlue,
                              "REPLAY", 44));
  window->AddComponent<UIWindow>()->oBody = body;
  window->SetActive(false);
  // Comes last, so the list and the UIWindow are complete whenever this component first runs.
  hud.uiAddStarCon = window->AddComponent<UIAddStarCon>();
}
