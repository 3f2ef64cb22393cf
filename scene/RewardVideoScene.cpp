/*
 * Lays the overlay out under one full-screen player object and hands the changing parts (picture,
 * progress bar, time label, close button) to RewardVideoStandIn through its fields. The player is
 * switched off at the end, not the canvas, so hiding the overlay does not switch off the object
 * that carries the component.
 */
#include "scene/RewardVideoScene.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/UiBuild.h"
#include "services/RewardVideoStandIn.h"
#include "util/Fun.h"

RewardVideoStandIn* RewardVideoScene::Build() {
  GameObject* canvas = UiBuild::ScreenCanvas("RewardVideoCanvas", 90);
  auto* standIn = canvas->AddComponent<RewardVideoStandIn>();
  GameObject* player = UiBuild::Stretched(canvas, "VideoPlayer");
  UiBuild::Dimmer(player, "bg", 0.92f);
  standIn->oPlayer = player;
  standIn->iPicture = UiBuild::Picture(player, "picture", Vector2(0, 80), Vector2(960, 540));
  UiBuild::Picture(player, "track", Vector2(0, -250), Vector2(960, 24), {},
                   Fun::StrToColor("333A4D", 1));
  Image* progress = UiBuild::Picture(player, "progress", Vector2(0, -250), Vector2(960, 24), {},
                                     Fun::StrToColor("FFE865", 1));
  progress->type = Image::Type::Filled;
  progress->fillMethod = Image::FillMethod::Horizontal;
  // The fill starts empty over a track of the same place and size; 0.5 would draw its first 480 of
  // 960 units.
  progress->fillAmount = 0;
  standIn->iProgress = progress;
  standIn->tTime = UiBuild::LabelAt(player, "time", Vector2(-420, 420), Vector2(140, 100), 64);
  standIn->oCloseBut = UiBuild::ButtonAt(player, "closebut", Vector2(440, 420), Vector2(110, 110),
                                         Fun::StrToColor("D9534F", 1), "X", 56);
  player->SetActive(false);
  return standIn;
}
