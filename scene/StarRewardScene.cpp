/*
 * Builds the daily star reward window and stores its controls in a UIGameObjList under plain
 * numbers from 0 to 30. The numbers are the contract with the code that reads the list, so a
 * control may move on screen but must keep its number. Parts that repeat per tier are made in two
 * loops that work out their numbers from the tier index. The window is switched off before its
 * logic component is added.
 */
#include "scene/StarRewardScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/UIGameObjList.h"
#include "lobby/UIStarRewardCon.h"
#include "lobby/UIWindow.h"
#include "scene/UiBuild.h"
#include "util/Fun.h"

namespace {
const Color kClaimGreen = Fun::StrToColor("2FB36B", 1);
const Color kGrey = Fun::StrToColor("5A6478", 1);
const Color kStarGold = Fun::StrToColor("FFE865", 1);
constexpr float kBarWidth = 840;
// One more than the highest number used, which is 28 + 2 = 30 for the third marker.
constexpr int kEntries = 31;

}  // namespace

UIStarRewardCon* StarRewardScene::Build(GameObject* windowRoot) {
  GameObject* window = UiBuild::Stretched(windowRoot, "UIStarRewardCon");
  UiBuild::Dimmer(window, "dim");
  GameObject* body =
      UiBuild::Picture(window, "body", Vector2(0), Vector2(980, 1380), "UI/image/common/panel")
          ->gameObject();
  auto* list = window->AddComponent<UIGameObjList>();
  list->gameobjs.resize(kEntries);
  list->gameobjname.resize(kEntries);
  const auto set = [list](int n, GameObject* go) { list->Set_GameObj(n, go); };

  set(0, UiBuild::LabelAt(body, "title", Vector2(0, 600), Vector2(760, 100), 64)->gameObject());
  set(1, UiBuild::ButtonAt(body, "close", Vector2(430, 630), Vector2(90, 90), kGrey, "X", 44));
  set(2, body);
  GameObject* help =
      UiBuild::ButtonAt(body, "help", Vector2(-430, 630), Vector2(90, 90), kGrey, "?", 44);
  // The help button is hidden but still fills entry 3, so the numbers after it hold.
  help->SetActive(false);
  set(3, help);
  Text* label = UiBuild::LabelAt(body, "label", Vector2(0, 500), Vector2(900, 70), 40);
  label->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
  UiBuild::ShrinkToFit(label, 26);
  set(4, label->gameObject());
  Text* tiers = UiBuild::LabelAt(body, "tStarMsg", Vector2(0, -250), Vector2(900, 70), 38);
  tiers->color = Fun::StrToColor("B8C4DC", 1);
  set(5, tiers->gameObject());

  // Today's stars.
  set(13,
      UiBuild::LabelAt(body, "starslabel", Vector2(0, 410), Vector2(700, 60), 40)->gameObject());
  set(14, UiBuild::Picture(body, "staricon", Vector2(-90, 320), Vector2(110, 110),
                           "UI/image/gameui/xxing")
              ->gameObject());
  Text* count = UiBuild::LabelAt(body, "tNowStar", Vector2(40, 320), Vector2(200, 110), 90);
  count->color = kStarGold;
  set(15, count->gameObject());

  // The bar: its fill, and a marker per tier with the tier's need and a star above it.
  GameObject* bar = UiBuild::Picture(body, "bar", Vector2(0, 150), Vector2(kBarWidth, 44), {},
                                     Fun::StrToColor("10182B", 1))
                        ->gameObject();
  // The fill is as wide as the bar, so a fill amount of 0.25 ends 210 units from the bar's left
  // end.
  Image* fill = UiBuild::Picture(bar, "fill", Vector2(0), Vector2(kBarWidth, 44), {}, kStarGold);
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  set(6, fill->gameObject());
  // For k = 0, 1, 2 the marker goes to 28, 29, 30, its need label to 22, 24, 26 and its star to
  // 23, 25, 27. All three markers start at x 420, half of the bar's 840 and so its right end.
  for (int k = 0; k < 3; ++k) {
    const std::string name = "mark" + std::to_string(k + 1);
    // Markers 1 and 2 are placed by the window; marker 3 ends the bar.
    GameObject* mark = UiBuild::Picture(bar, name.c_str(), Vector2(kBarWidth / 2, 0),
                                        Vector2(10, 64), {}, Color::white())
                           ->gameObject();
    set(28 + k, mark);
    // The need label and the star are children of the marker, so they travel with it when it is
    // moved along the bar.
    Text* need = UiBuild::LabelAt(mark, "need", Vector2(18, 70), Vector2(120, 56), 40);
    set(22 + 2 * k, need->gameObject());
    set(23 + 2 * k,
        UiBuild::Picture(mark, "star", Vector2(-34, 70), Vector2(50, 50), "UI/image/gameui/xxing")
            ->gameObject());
  }

  // The tiers' rewards.
  for (int k = 0; k < 3; ++k) {
    // The boxes stand at x -300, 0 and 300. Icons take entries 7, 9, 11 and amounts 8, 10, 12. The
    // icon has no sprite yet, only its place and size.
    const std::string name = "tier" + std::to_string(k + 1);
    GameObject* box = UiBuild::Picture(body, name.c_str(), Vector2(-300 + 300 * k, -60),
                                       Vector2(240, 240), {}, Fun::StrToColor("2A3A5E", 1))
                          ->gameObject();
    set(7 + 2 * k, UiBuild::Picture(box, "icon", Vector2(0, 30), Vector2(130, 130))->gameObject());
    set(8 + 2 * k,
        UiBuild::LabelAt(box, "num", Vector2(0, -80), Vector2(230, 60), 40)->gameObject());
  }

  Text* time = UiBuild::LabelAt(body, "tTime", Vector2(0, -340), Vector2(900, 70), 42);
  set(16, time->gameObject());
  GameObject* take =
      UiBuild::ButtonAt(body, "bGetbtn", Vector2(0, -500), Vector2(480, 130), kClaimGreen);
  set(17, take);
  set(18, UiBuild::Label(UiBuild::Stretched(take, "Text"), 50)->gameObject());
  // This button has the same place and size as the plain take button and, as the later sibling, is
  // drawn over it, so the two are meant to be shown in turn.
  GameObject* video =
      UiBuild::ButtonAt(body, "bDoubleGetbtn", Vector2(0, -500), Vector2(480, 130), kClaimGreen);
  set(19, video);
  set(20,
      UiBuild::Picture(video, "video", Vector2(-170, 0), Vector2(90, 90), "UI/image/gameui/shipin")
          ->gameObject());
  set(21, UiBuild::LabelAt(video, "Text", Vector2(45, 0), Vector2(340, 120), 50)->gameObject());

  window->AddComponent<UIWindow>()->oBody = body;
  // Switched off here, before UIStarRewardCon is added, so that component joins an inactive
  // object.
  window->SetActive(false);
  return window->AddComponent<UIStarRewardCon>();
}
