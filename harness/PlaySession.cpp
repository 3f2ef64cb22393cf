#include "harness/PlaySession.h"

#include <cmath>

#include "boot/gameRoot.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "gameplay/AddItemEffectCon.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemObjCon.h"
#include "hud/UIGuideCon.h"
#include "hud/gameBodyUI.h"
#include "lobby/UICanvasCon.h"
#include "lobby/UIGdprCon.h"
#include "profile/NetLiving.h"

PlaySession::PlaySession(Engine& engine, HeadlessPlatform& platform)
    : PlaySession(engine, [&platform](Pointer kind, Vector2 at) {
        if (kind == Pointer::Down) platform.pointerDown(at);
        if (kind == Pointer::Move) platform.pointerMove(at);
        if (kind == Pointer::Up) platform.pointerUp(at);
      }) {}

PlaySession::PlaySession(Engine& engine, PointerInput input)
    : m_engine(engine), m_input(std::move(input)) {}

bool PlaySession::boot(double maxSeconds) {
  m_scene = buildGameScene();
  gameRoot* root = m_scene.root;
  m_engine.stepUntil(
      [root] {
        return root->bootState == BootState::Finished || root->bootState == BootState::Failed;
      },
      maxSeconds);
  // The first start's daily gift shows its popup over everything: tap it away, as a player would.
  if (AddItemEffectCon* popup =
          UICanvasCon::inst ? UICanvasCon::inst->uiItemEffectCon.get() : nullptr)
    popup->OnCloseUI();
  // A new player is then asked for consent: leave the question unanswered.
  root->isOpenGdpr = false;
  if (UIGdprCon* consent = UICanvasCon::inst ? UICanvasCon::inst->uigdprcon.get() : nullptr;
      consent && consent->isShown())
    consent->OnCloseEvent(nullptr);
  return root->bootState == BootState::Finished;
}

bool PlaySession::startLevel(int level, double maxSeconds) {
  GameContrl& g = game();
  g.OnStartGuanKaGame(level, 1);
  const bool started = m_engine.stepUntil(
      [&g, level] { return g.m_nGameLevel == level && g.nStartGame == 1 && g.oBullet; },
      maxSeconds);
  // The camera glides onto the board in 0.5 s; aim only once it is there.
  m_engine.advance(0.6);
  // A prop's unlock level opens its tutorial over the board: close it, as a player would.
  if (UIGuideCon* tutorial = UIGuideCon::inst; tutorial && tutorial->gameObject()->activeSelf()) {
    // A close is ignored while the window still opens: ask until it has gone.
    m_engine.stepUntil(
        [tutorial] {
          tutorial->onUIClose();
          return !tutorial->gameObject()->activeSelf();
        },
        2);
  }
  return started;
}

Vector2 PlaySession::screenPoint(Vector3 world) const {
  const Camera* camera = Camera::main();
  if (!camera) return Vector2(0);
  const Vector3 screen = camera->WorldToScreenPoint(world);
  return Vector2(screen.x, screen.y);
}

void PlaySession::drag(Vector2 from, Vector2 to) {
  m_input(Pointer::Down, from);
  m_engine.step();
  m_input(Pointer::Move, to);
  m_engine.step();
  m_input(Pointer::Up, to);
  m_engine.step();
}

void PlaySession::fireAt(float angle) {
  const Vector3 from = game().GetInitFirePos();
  const float radians = angle * mathf::kDeg2Rad;
  const Vector3 finger =
      Vector3(from.x, 0, from.z) + Vector3(std::sin(radians), 0, std::cos(radians)) * 20.0f;
  const Vector2 screen = screenPoint(finger);
  drag(screen, screen);
}

void PlaySession::fireAtWindowPixel(float angle, int pixelsAcross) {
  const Vector3 from = game().GetInitFirePos();
  const float radians = angle * mathf::kDeg2Rad;
  const Vector3 dir(std::sin(radians), 0, std::cos(radians));
  const float scale = float(pixelsAcross) / float(m_engine.platform().screenWidth());
  const float width = float(pixelsAcross);
  const float height = float(m_engine.platform().screenHeight()) * scale;
  Vector2 at(0);
  for (float reach = 20; reach > 2; reach -= 0.5f) {
    const Vector2 s = screenPoint(Vector3(from.x, 0, from.z) + dir * reach) * scale;
    at = Vector2(std::round(s.x), std::round(s.y));
    // Clear of the props bar below the board, the buttons at its right, the score above and
    // anything else a press would land on.
    if (at.x > 0.08f * width && at.x < 0.84f * width && at.y > 0.15f * height &&
        at.y < 0.8f * height && !EventSystem::RaycastTop(m_engine.scene(), at / scale))
      break;
  }
  drag(at / scale, at / scale);
}

// A rainbow level ends with its one volley: the player object is told, the controller stays.
bool PlaySession::rainbowFinished() const {
  const GameContrl& g = game();
  return g.IsRainbowLevel() && g.isFire && g.m_nButtleNum == 0 && g.AllButtleItemList.empty() &&
         g.m_nCallBackNum >= g.m_nMaxButtleNum + g.m_nFlagButtleNum;
}

// A chest flying to the stage or a core's blast: both end the level when they are over.
bool PlaySession::endingEffectRunning() const {
  for (const ItemObjCon* cell : game().BoardCells())
    if (cell->nBoxEffect != 0 || cell->nBoomEffect != 0) return true;
  return false;
}

bool PlaySession::settled() const {
  const GameContrl& g = game();
  if (hud().scoreItemsFlying() || g.bIsResult || endingEffectRunning()) return false;
  if (g.nStartGame == 0 || rainbowFinished()) return true;
  return !g.isFire && !g.bMoveEffect && g.oBullet && !g.IsInvoking("CreateLauncher");
}

bool PlaySession::waitVolley(double maxSeconds) {
  return m_engine.stepUntil([this] { return settled(); }, maxSeconds);
}

bool PlaySession::levelRecorded() const {
  const gameRoot& r = root();
  return r.HeroPlayer && r.HeroPlayer->userData.GuanKaDicts.contains(game().m_nGameLevel);
}

bool PlaySession::waitVolleyOrRecord(double maxSeconds) {
  for (double waited = 0; waited < maxSeconds; waited += 0.5)
    if (waitVolley(0.5) || levelRecorded()) return true;
  return false;
}

PlaySession::State PlaySession::state() const {
  const GameContrl& g = game();
  // A chest or a blown core wins with bricks still on the board: the game books that win.
  const NetLiving* player = root().HeroPlayer.get();
  if (g.nStartGame == 0 && player && player->levelEnd == 0) return State::Won;
  if (rainbowFinished()) return State::Lost;
  if (g.nStartGame != 0) return State::Playing;
  return !g.BrickToCome() && g.GetItemTypeList().empty() ? State::Won : State::Lost;
}

const char* PlaySession::stateName(State state) {
  switch (state) {
    case State::Won:
      return "won";
    case State::Lost:
      return "lost";
    default:
      return "playing";
  }
}

GameContrl& PlaySession::game() const {
  return *m_scene.game;
}
gameBodyUI& PlaySession::hud() const {
  return *m_scene.hud;
}
gameRoot& PlaySession::root() const {
  return *m_scene.root;
}
