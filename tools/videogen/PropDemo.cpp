#include "tools/videogen/PropDemo.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "boot/gameRoot.h"
#include "engine/Engine.h"
#include "engine/core/Math.h"
#include "engine/platform/Random.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/GameContrl.h"
#include "harness/PlaySession.h"
#include "harness/TempDir.h"
#include "hud/OneSkillCon.h"
#include "hud/gameBodyUI.h"
#include "profile/NetLiving.h"

namespace {
// The game steps at 60 frames a second; the clip keeps every n-th frame.
constexpr int kGameFramesPerSecond = 60;
// When the finger taps the prop, starts the aim, reaches the target angle and lets go.
constexpr double kTapAt = 0.6, kTapLength = 0.12;
constexpr double kAimAt = 1.7, kAimSweep = 0.8, kReleaseAt = 2.8;
// How far out along the aim the finger presses (world units from the launch point).
constexpr float kFingerReach = 11;
// A finger mark's radius as a share of the window width, and how long a let-go ring lasts.
constexpr float kFingerRadius = 0.032f;
constexpr double kRingSeconds = 0.3;

struct Finger {
  bool down = false;
  Vector2 at{0};  // screen pixels, bottom-left origin
  double upSince = -1;
};

// Blends white over the frame in a disc (pressed) or a widening ring (just let go).
void drawFinger(FramePixels& frame, const Finger& finger, double now) {
  const float unit = kFingerRadius * float(frame.width);
  float inner = 0, outer = unit, alpha = 0.7f;
  if (!finger.down) {
    if (finger.upSince < 0 || now - finger.upSince > kRingSeconds) return;
    const float t = float((now - finger.upSince) / kRingSeconds);
    outer = unit * (1 + 0.8f * t);
    inner = outer - unit * 0.3f;
    alpha = 0.7f * (1 - t);
  }
  const int cx = int(finger.at.x), cy = frame.height - 1 - int(finger.at.y);
  const int r = int(std::ceil(outer)) + 2;
  for (int y = std::max(0, cy - r); y <= std::min(frame.height - 1, cy + r); ++y) {
    for (int x = std::max(0, cx - r); x <= std::min(frame.width - 1, cx + r); ++x) {
      const float d = std::hypot(float(x - cx), float(y - cy));
      // A soft one-pixel edge, and a dark rim so that the mark shows on light bricks too.
      const float cover = std::clamp(outer - d, 0.0f, 1.0f) * std::clamp(d - inner, 0.0f, 1.0f);
      if (cover <= 0) continue;
      const bool rim = d > outer - 2.5f;
      const float a = alpha * cover * (rim ? 1.2f : 1.0f);
      const float value = rim ? 40.0f : 255.0f;
      unsigned char* px = &frame.rgba[(size_t(y) * frame.width + x) * 4];
      for (int c = 0; c < 3; ++c) px[c] = (unsigned char)std::lround(px[c] * (1 - a) + value * a);
    }
  }
}

SdlPlatform::PointerEvent sdlEvent(PlaySession::Pointer kind) {
  return kind == PlaySession::Pointer::Down   ? SdlPlatform::PointerEvent::Down
         : kind == PlaySession::Pointer::Move ? SdlPlatform::PointerEvent::Move
                                              : SdlPlatform::PointerEvent::Up;
}

// Where a finger presses to aim at `angle` (aim degrees: 0 straight ahead, clockwise).
Vector2 aimPoint(const PlaySession& play, float angle) {
  const Vector3 from = play.game().GetInitFirePos();
  const float radians = angle * mathf::kDeg2Rad;
  const Vector3 dir(std::sin(radians), 0, std::cos(radians));
  return play.screenPoint(Vector3(from.x, 0, from.z) + dir * kFingerReach);
}
}  // namespace

std::string PropDemo::record(const Script& script, const FrameSink& sink) const {
  const Settings& s = m_settings;
  TempDir data;
  Storage::setPersistentDataPath(data.path());
  Storage::setStreamingAssetsPath(s.assets);
  PlayerPrefs::Reload();
  Random::InitState(s.seed);
  SdlPlatform::Options options;
  options.width = s.windowWidth;
  options.height = s.windowHeight;
  options.resourceFolder = s.art;
  options.hidden = true;
  auto platform = SdlPlatform::create(options);
  if (!platform) return "no window (run it under xvfb-run)";
  SdlPlatform& sdl = *platform;
  sdl.setTargetFrameRate(0);
  sdl.setFixedFrameSeconds(1.0 / kGameFramesPerSecond);
  Engine engine(std::move(platform));
  PlaySession play(engine, [&sdl](PlaySession::Pointer kind, Vector2 at) {
    sdl.pushPointerEvent(sdlEvent(kind), at);
  });
  if (!play.boot()) return "the game did not boot";
  const daojuXML* prop = play.root().dapjuXmlDict.find(script.prop);
  if (!prop) return "no prop " + std::to_string(script.prop) + " in the prop table";
  // The plain ball, whatever the first start's gift was.
  play.root().HeroPlayer->UseButtle(0, "videogen");
  if (!play.startLevel(prop->nLockLv))
    return "level " + std::to_string(prop->nLockLv) + " did not start";
  const auto found = play.hud().szAllSkillCon.find(script.prop);
  OneSkillCon* button = found == play.hud().szAllSkillCon.end() ? nullptr : found->second.get();
  // On its unlock level a new player has the prop without limit.
  if (!button || button->GetSkillStart() != 1)
    return "prop " + std::to_string(script.prop) + " is not free on its unlock level";
  const Vector2 tapAt = RectTransform::Of(button->gameObject())->screenPosition();

  const int keepEvery = std::max(1, kGameFramesPerSecond / s.framesPerSecond);
  const int frames = int(std::lround(kSeconds * kGameFramesPerSecond));
  Finger finger;
  const auto press = [&](PlaySession::Pointer kind, Vector2 at, double now) {
    sdl.pushPointerEvent(sdlEvent(kind), at);
    finger.at = at;
    finger.down = kind != PlaySession::Pointer::Up;
    if (!finger.down) finger.upSince = now;
  };
  bool tapped = false, aiming = false, released = false;
  for (int n = 0; n < frames; ++n) {
    const double now = double(n) / kGameFramesPerSecond;
    if (!tapped && now >= kTapAt) {
      press(PlaySession::Pointer::Down, tapAt, now);
      tapped = true;
    } else if (finger.down && !aiming && now >= kTapAt + kTapLength) {
      press(PlaySession::Pointer::Up, tapAt, now);
    } else if (!aiming && now >= kAimAt) {
      press(PlaySession::Pointer::Down, aimPoint(play, script.aimFrom), now);
      aiming = true;
    } else if (aiming && !released && now >= kReleaseAt) {
      press(PlaySession::Pointer::Up, finger.at, now);
      released = true;
    } else if (aiming && !released) {
      // The short way round: 330 to 12 passes straight ahead.
      const float turn = std::remainder(script.aimTo - script.aimFrom, 360.0f);
      const float t = float(std::min(1.0, (now - kAimAt) / kAimSweep));
      press(PlaySession::Pointer::Move, aimPoint(play, script.aimFrom + turn * t), now);
    }
    const bool keep = n % keepEvery == 0;
    if (keep) sdl.captureNextFrame();
    engine.step();
    if (!keep) continue;
    FramePixels frame = sdl.capturedFrame();
    drawFinger(frame, finger, now);
    if (!sink(frame)) return "the frame of " + std::to_string(now) + " s was not taken";
  }
  if (!released || !play.game().isFire) return "the volley was not fired";
  return {};
}
