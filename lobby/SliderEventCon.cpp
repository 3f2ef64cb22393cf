/*
 * Steers the aim line from a slider while it is pressed and fires on release. The pointer events
 * set isDown, and Update reads it each frame, moving the line only while nStartGame is 1.
 */
#include "lobby/SliderEventCon.h"

#include "engine/ui/Slider.h"
#include "gameplay/GameContrl.h"

void SliderEventCon::Awake() {
  if (!slider) slider = gameObject()->GetComponent<Slider>();
  if (Slider* s = slider.get()) {
    s->onPointerDown.AddListener([this] { OnPointerDown(); });
    s->onPointerUp.AddListener([this] { OnPointerUp(); });
  }
  InitValue();
}

void SliderEventCon::InitValue() {
  if (slider) slider->setValue(0.5f);
}

float SliderEventCon::AngleOf(float value) {
  // The slider covers 170 degrees starting at 275, and values past 360 wrap round: 0.75 gives
  // 402.5, which becomes 42.5.
  const float angle = value * 170 + 275;
  return angle > 360 ? angle - 360 : angle;
}

void SliderEventCon::Update() {
  if (!isDown || !slider || !GameContrl::inst || GameContrl::inst->nStartGame != 1) return;
  GameContrl::inst->SetAimLine(AngleOf(slider->value()), 0);
}

void SliderEventCon::OnPointerDown() {
  isDown = true;
}

void SliderEventCon::OnPointerUp() {
  isDown = false;
  // Only an aiming player fires: never a second volley over one in flight, nor a held level.
  GameContrl* game = GameContrl::inst;
  if (game && game->nStartGame == 1 && !game->isFire) game->OnMouseFireUp();
}

void SliderEventCon::remapReferences(const CloneMap& map) {
  map.remap(slider);
}
