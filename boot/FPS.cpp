/*
 * Sums the rate of each frame and, once half a second of scaled time has passed, publishes the
 * mean and starts again.
 */
#include "boot/FPS.h"

#include "boot/Language.h"
#include "boot/gameRoot.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "profile/NetLiving.h"

void FPS::Update() {
  showText();
  const float frame = Time::deltaTime();
  // A frame of no scaled time (game paused) has no rate: counting it would divide by zero.
  if (frame <= 0) return;
  m_timeLeft -= frame;
  // Scaling cancels out: at scale 2 and 60 frames a second, `frame` is 2/60 and 2 / (2/60) is 60.
  m_accum += Time::timeScale() / frame;
  ++m_frames;
  if (m_timeLeft > 0) return;
  fFps = m_accum / static_cast<float>(m_frames);
  m_timeLeft = fUpdateInterval;
  m_accum = 0;
  m_frames = 0;
  if (gameRoot::inst && gameRoot::inst->HeroPlayer)
    gameRoot::inst->HeroPlayer->userCom.WriteFps(static_cast<int>(fFps));
}

void FPS::showText() {
  if (!label) return;
  GameObject* object = label->gameObject();
  if (object->activeSelf() != showFps) object->SetActive(showFps);
  if (showFps) label->text = text();
}

std::string FPS::text() const {
  return Language::Format("FPS:{0:F0} , Pools:{1} ", {fFps, 0});
}
