/*
 * Plays a message from the moment msg() records; that call also resets position, scale and fade,
 * so a pooled object starts afresh. Update() derives the pop from the time passed and, after
 * stoptime, moves and fades by a fraction that grows with time.
 */
#include "hud/msgBoxEffect.h"

#include <algorithm>

#include "boot/globalData.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/UICanvasCon.h"

namespace {
const Vector3 kStart(0, 300, 0);
const Vector3 kEnd(0, 500, 0);
// The physics' default downward pull, which paces the rise.
constexpr float kGravity = 9.81f;
constexpr float kPopHalf = 0.1f;
}  // namespace

void msgBoxEffect::msg(const std::string& text) {
  if (!tMsg) tMsg = gameObject()->GetComponentInChildren<Text>(true);
  if (Text* label = tMsg.get()) {
    label->text = text;
    label->fontSize = globalData::lang == "pt" ? 50 : 60;
  }
  transform().setLocalPosition(kStart);
  transform().setLocalScale(Vector3(1));
  // Starting above 1 delays the visible fade: opacity() caps the value, so the text stays solid
  // until m_fade drops below 1.
  m_fade = 1.5f;
  m_shownAt = Time::time();
  m_running = true;
  ApplyFade();
}

float msgBoxEffect::opacity() const {
  return std::clamp(m_fade, 0.0f, 1.0f);
}

void msgBoxEffect::ApplyFade() {
  if (tMsg) tMsg->color.a = opacity();
  if (bg) bg->color.a = bgAlpha * opacity();
}

void msgBoxEffect::Update() {
  if (!m_running) return;
  const float shown = Time::time() - m_shownAt;
  // The pop: 1 -> 1.2 -> 1 over the first 0.2 s.
  const float pop = shown < kPopHalf ? shown / kPopHalf : std::max(0.0f, 2 - shown / kPopHalf);
  transform().setLocalScale(Vector3(1 + 0.2f * pop));
  if (shown < stoptime) return;
  const float a = kGravity * (shown - stoptime);
  m_fade = mathf::lerp(m_fade, 0, std::min(1.0f, 0.013f * a));
  const Vector3 p = transform().localPosition();
  const Vector3 next = p + (kEnd - p) * std::min(1.0f, 0.02f * a);
  transform().setLocalPosition(next);
  ApplyFade();
  // Each step covers only part of the remaining way, so being within 1 unit counts as arrived.
  if (glm::length(kEnd - next) <= 1) {
    m_running = false;
    if (UICanvasCon::inst)
      UICanvasCon::inst->CallBackMsgObj(gameObject());
    else
      gameObject()->SetActive(false);
  }
}
