// The overlay's top area, bottom bars, effects and aiming guide.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/StarEffect.h"
#include "hud/gameBodyUI.h"
#include "lobby/SliderEventCon.h"
#include "scene/HudScene.h"
#include "scene/UiBuild.h"
#include "util/Fun.h"

namespace {
// Slightly see-through, so the playfield still shows behind the bars and round buttons.
const Color kBar = Fun::StrToColor("1E2A44", 0.85f);
const Color kGold = Fun::StrToColor("FFC83D", 1);
const Color kButton = Fun::StrToColor("2E6FD8", 1);
const Color kDark = Color{0, 0, 0, 0.55f};

// The anchor is a fraction of the parent, with y growing upwards: (0.5, 1) is top centre, (0.5, 0)
// bottom centre, (0, 1) top left, (1, 0) bottom right. The position is an offset from that point,
// so elements keep their distance to the edge on other screen shapes.
GameObject* anchored(GameObject* parent, const char* name, Vector2 anchor, Vector2 position,
                     Vector2 size) {
  return UiBuild::Element(parent, name, anchor, position, size);
}

// A small star for the score bar, wired like the result window's stars: StarEffect gets the
// picture and a flare that starts hidden.
StarEffect* barStar(GameObject* row, int n, float x) {
  const std::string name = "star" + std::to_string(n);
  Image* image =
      UiBuild::Picture(row, name.c_str(), Vector2(x, 0), Vector2(64, 64), "UI/image/gameui/xxing1");
  auto* star = image->gameObject()->AddComponent<StarEffect>();
  star->bgimg = image;
  Image* fx = UiBuild::Picture(image->gameObject(), "RatingFx", Vector2(0), Vector2(110, 110),
                               "UI/image/common/ball", Fun::StrToColor("FFF2A8", 0.5f));
  fx->gameObject()->SetActive(false);
  star->RatingFx = fx->gameObject();
  return star;
}

// A prop button: background, icon, locked cover, count row, free badge and cooldown mask.
void skillButton(GameObject* bar, int id, float x) {
  // The id becomes part of the object name, "skill_1" to "skill_5". No child is stored in a hud
  // field, so code that needs one has to find it by name, and renaming a child here breaks that.
  const std::string name = "skill_" + std::to_string(id);
  GameObject* button = UiBuild::Element(bar, name.c_str(), Vector2(x, 0), Vector2(170, 170));
  // Invisible but needed: the Button has to have a graphic that takes the pointer over the full
  // 170 units.
  auto* hit = button->AddComponent<Image>();
  hit->color = Color::clear();
  button->AddComponent<Button>();
  UiBuild::Picture(button, "bg", Vector2(0), Vector2(170, 170), "UI/image/gameui/k5");
  // No sprite is given; the prop's picture has to be set later.
  UiBuild::Picture(button, "Image", Vector2(0, 10), Vector2(110, 110));
  // Starts visible, so a prop looks locked until its cover is switched off.
  Image* unable = UiBuild::Picture(button, "unable", Vector2(0), Vector2(170, 170), {},
                                   Color{0.1f, 0.1f, 0.1f, 0.6f});
  UiBuild::LabelAt(unable->gameObject(), "lock", Vector2(0), Vector2(170, 60), 34, "LOCK");
  GameObject* list = UiBuild::Element(button, "list", Vector2(0, -62), Vector2(170, 50));
  UiBuild::Picture(list, "icon", Vector2(-50, 0), Vector2(40, 40), "UI/image/zs");
  UiBuild::LabelAt(list, "num", Vector2(12, 0), Vector2(110, 50), 36);
  // Occupies the same spot as the count row, so one of the two has to be hidden when the other
  // shows. The badge is the one that starts hidden.
  Image* free = UiBuild::Picture(button, "free", Vector2(0, -62), Vector2(150, 50), {},
                                 Fun::StrToColor("2FB36B", 1));
  UiBuild::LabelAt(free->gameObject(), "freetxt", Vector2(0), Vector2(150, 50), 30);
  free->gameObject()->SetActive(false);
  Image* mask = UiBuild::Picture(button, "mask", Vector2(0), Vector2(170, 170), {}, kDark);
  // The filled type makes fillAmount cut the mask as a sweep round its centre, which is how the
  // remaining cooldown can be drawn.
  mask->type = Image::Type::Filled;
  mask->fillMethod = Image::FillMethod::Radial360;
  mask->fillOrigin = 2;
  mask->gameObject()->SetActive(false);
}
}  // namespace

void HudScene::Top(GameObject* root, gameBodyUI& hud) {
  // The centre lies 150 below the top edge and the height is 240, so the area runs from 30 to 270
  // units below that edge.
  GameObject* top =
      anchored(root, "oTopUi", Vector2(0.5f, 1), Vector2(0, -150), Vector2(1080, 240));
  hud.oTopUi = top;
  hud.tSorceNum = UiBuild::LabelAt(top, "tSorceNum", Vector2(0, 40), Vector2(400, 90), 72, "0");
  // A child of the score label, so it follows the score and hides with it.
  hud.tAddSorceNum = UiBuild::LabelAt(hud.tSorceNum->gameObject(), "tAddSorceNum", Vector2(0),
                                      Vector2(300, 60), 48);
  GameObject* bar =
      UiBuild::Picture(top, "starbar", Vector2(-40, -50), Vector2(500, 30), {}, kBar)->gameObject();
  Image* fill = UiBuild::Picture(bar, "slidervalue", Vector2(0), Vector2(500, 30), {}, kGold);
  // fillAmount acts on filled images, so the type has to be set for the bar to grow. It starts at
  // 0, an empty bar.
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  hud.slidervalue = fill;
  // A thin marker, taller than the bar, placed at the bar's middle until something moves it.
  hud.oStar2 = UiBuild::Picture(bar, "oStar2", Vector2(0, 8), Vector2(8, 46), {}, Color::white())
                   ->gameObject();
  GameObject* row = UiBuild::Element(top, "oStarListObj", Vector2(300, -50), Vector2(220, 70));
  // Gives x -72, 0 and 72, which leaves 8 units between the 64-unit stars.
  for (int n = 1; n <= 3; ++n) barStar(row, n, -72 + 72.0f * float(n - 1));
  hud.oStarListObj = row;
  // Hangs from the root rather than the top area, so hiding the top area does not hide it.
  Image* speed = UiBuild::Picture(root, "addspeedIcon", Vector2(400, 420), Vector2(130, 130), {},
                                  Fun::StrToColor("FF8A3D", 1));
  UiBuild::LabelAt(speed->gameObject(), "label", Vector2(0), Vector2(130, 130), 64, ">>");
  speed->gameObject()->SetActive(false);
  hud.addspeedIcon = speed;
  GameObject* banner =
      UiBuild::Element(root, "tRewardLevel_txt", Vector2(0, -380), Vector2(900, 160));
  // Puts the text on the banner object itself. The smaller message is its child, so switching the
  // banner switches both lines.
  UiBuild::Label(banner, 80);
  hud.tRewardLevel_msg =
      UiBuild::LabelAt(banner, "tRewardLevel_msg", Vector2(0, -90), Vector2(900, 60), 40);
  banner->SetActive(false);
  hud.tRewardLevel_txt = banner;
  // The button's own position is relative to its parent's centre, so a zero-sized holder pins it
  // to the top-left corner. 90 units in with a 120-unit button leaves a margin of 30; the help
  // button at 230 follows after a gap of 20. The hud field holds the button, not the holder.
  hud.paushbut =
      UiBuild::ButtonAt(anchored(root, "pause", Vector2(0, 1), Vector2(90, -90), Vector2(0, 0)),
                        "paushbut", Vector2(0), Vector2(120, 120), kBar, "II", 56);
  hud.shuomingbut =
      UiBuild::ButtonAt(anchored(root, "help", Vector2(0, 1), Vector2(230, -90), Vector2(0, 0)),
                        "shuomingbut", Vector2(0), Vector2(120, 120), kBar, "?", 56);
}

// The prop, recall and fine-aim bars take the same place at the bottom, 1080 by 200. The prop bar
// starts visible and the other two hidden, so code that shows one has to hide the one it replaces.
void HudScene::Bars(GameObject* root, gameBodyUI& hud) {
  GameObject* props =
      anchored(root, "oGameItemList", Vector2(0.5f, 0), Vector2(0, 140), Vector2(1080, 200));
  // Ids 1 to 5 land at x -400, -200, 0, 200 and 400. The outer buttons end at 485, inside the
  // bar's half width of 540.
  for (int id = 1; id <= 5; ++id) skillButton(props, id, -400 + 200.0f * float(id - 1));
  hud.oGameItemList = props;
  hud.yaoganbut =
      UiBuild::ButtonAt(anchored(root, "aim", Vector2(1, 0), Vector2(-90, 400), Vector2(0, 0)),
                        "yaoganbut", Vector2(0), Vector2(130, 100), kBar, "AIM", 36);

  GameObject* shot =
      anchored(root, "oCallBackItemList", Vector2(0.5f, 0), Vector2(0, 140), Vector2(1080, 200));
  hud.xhzd_but = UiBuild::ButtonAt(shot, "xhzd_but", Vector2(-200, 0), Vector2(300, 130), kButton,
                                   "RECALL", 44);
  // Built without a built-in caption: the word takes the upper half and the price row the lower
  // half.
  GameObject* undo = UiBuild::ButtonAt(shot, "sydjbut", Vector2(200, 0), Vector2(300, 130),
                                       Fun::StrToColor("8E44AD", 1));
  UiBuild::LabelAt(undo, "label", Vector2(0, 25), Vector2(300, 60), 40, "UNDO");
  GameObject* price = UiBuild::Element(undo, "htList", Vector2(0, -30), Vector2(300, 50));
  hud.htIcon = UiBuild::Picture(price, "htIcon", Vector2(-45, 0), Vector2(44, 44), "UI/image/zs");
  hud.tHtNum = UiBuild::LabelAt(price, "tHtNum", Vector2(25, 0), Vector2(120, 50), 36);
  hud.sydjbut = undo;
  shot->SetActive(false);
  hud.oCallBackItemList = shot;

  GameObject* fine =
      anchored(root, "oYgList", Vector2(0.5f, 0), Vector2(0, 140), Vector2(1080, 200));
  hud.fanhuibut =
      UiBuild::ButtonAt(fine, "fanhuibut", Vector2(-440, 0), Vector2(150, 110), kBar, "BACK", 36);
  GameObject* track = UiBuild::Element(fine, "ygSlider", Vector2(90, 0), Vector2(760, 60));
  // Gives the track a graphic, so the slider can be pressed along its whole length and not just on
  // the handle.
  track->AddComponent<Image>()->color = kBar;
  auto* slider = track->AddComponent<Slider>();
  GameObject* fillArea = UiBuild::Stretched(track, "Fill");
  // The slider moves these two rects to show its value, so both are connected before the event
  // component is added.
  slider->fillRect = RectTransform::Of(fillArea);
  fillArea->AddComponent<Image>()->color = Fun::StrToColor("CF7A00", 1);
  GameObject* handle = UiBuild::Element(track, "Handle", Vector2(0), Vector2(70, 110));
  handle->AddComponent<Image>()->color = Color::white();
  slider->handleRect = RectTransform::Of(handle);
  hud.ygSliderCon = track->AddComponent<SliderEventCon>();
  fine->SetActive(false);
  hud.oYgList = fine;

  Image* bubble = UiBuild::Picture(root, "oMsgUi", Vector2(0, -420), Vector2(800, 140), {},
                                   Fun::StrToColor("FFF6D5", 0.95f));
  // Turned on explicitly, since the Button on this object gets its taps through the image.
  bubble->raycastTarget = true;
  bubble->gameObject()->AddComponent<Button>();
  hud.tMsgText =
      UiBuild::LabelAt(bubble->gameObject(), "tMsgText", Vector2(0), Vector2(760, 120), 40);
  hud.tMsgText->color = Fun::StrToColor("1E2A44", 1);
  // Both fields refer to the same object: it is the thing to show or hide and also the thing to
  // tap.
  hud.oMsgUi = hud.msgUiBut = bubble->gameObject();
}

// Each effect has one parent object that starts hidden, so a single switch shows the whole effect.
void HudScene::Effects(GameObject* root, gameBodyUI& hud) {
  GameObject* hlszy = UiBuild::Element(root, "oHlszy", Vector2(0, 200), Vector2(600, 600));
  // Made before the icon and twice its size, so it forms a glow behind it.
  hud.oHlszyBg = UiBuild::Picture(hlszy, "oHlszyBg", Vector2(0), Vector2(560, 560), {},
                                  Fun::StrToColor("FFD23D", 0.45f))
                     ->gameObject();
  hud.oHlszyIcon = UiBuild::Picture(hlszy, "oHlszyIcon", Vector2(0), Vector2(260, 260), {},
                                    Fun::StrToColor("FF8A3D", 1))
                       ->gameObject();
  hlszy->SetActive(false);
  hud.oHlszy = hlszy;
  GameObject* ts = UiBuild::Element(root, "oTsEffect", Vector2(0, 200), Vector2(700, 700));
  // Kept as an Image rather than an object, so its sprite and colour can be changed directly. It
  // starts as a plain white square.
  hud.oTsBg = UiBuild::Picture(ts, "oTsBg", Vector2(0), Vector2(700, 700), {}, Color::white());
  ts->SetActive(false);
  hud.oTsEffect = ts;

  // Covers 410 to 710 units above the bottom edge, clear of the bars, which end at 240.
  GameObject* guide =
      anchored(root, "oGuide", Vector2(0.5f, 0), Vector2(0, 560), Vector2(1080, 300));
  hud.tGuide = UiBuild::LabelAt(guide, "tGuide", Vector2(0, 90), Vector2(1000, 70), 44);
  // Starts near the left end of the guide; the overlay holds the object and can move it from
  // there.
  Image* hand = UiBuild::Picture(guide, "oGuideHand", Vector2(-465, -40), Vector2(100, 100),
                                 "UI/image/common/ball", Fun::StrToColor("FFE0C0", 0.9f));
  hud.oGuideHand = hand->gameObject();
  hud.oGuideBut =
      UiBuild::ButtonAt(guide, "oGuideBut", Vector2(470, 90), Vector2(80, 80), kBar, "X", 40);
  guide->SetActive(false);
  hud.oGuide = guide;
}
