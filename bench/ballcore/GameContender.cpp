/*
 * Plays a benchmark case through the real game and measures it frame by frame. The constructor
 * boots a headless game with a generated board, and run() then launches the balls, steps the
 * engine until none flies and records each launch in a schedule. That schedule and the boxes from
 * board() let another physics engine repeat the same flight. The list of flying balls is shared
 * state: flyingBalls() fills it before a step and flownDistance() reads it after.
 */
#include "bench/ballcore/GameContender.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "bench/AllocationCounter.h"
#include "boot/gameRoot.h"
#include "boot/globalData.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Random.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/Storage.h"
#include "gameplay/ButtleItemCon.h"
#include "gameplay/GameContrl.h"
#include "gameplay/ItemPoolCon.h"
#include "gameplay/UpdateManager.h"

namespace {

using Clock = std::chrono::steady_clock;

// Ends a run whose balls never come down: at 0.02 s per frame this is 4000 s of game time.
constexpr int kMaxFrames = 200000;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

GameContender::GameContender(const BallCase& c, int cellValue) : m_case(c), m_cellValue(cellValue) {
  // The border check's line is how the game reports a ball that left the board.
  m_previousSink = Debug::setSink([this](LogLevel, std::string_view line) {
    if (line.find("===检测是否飞出限定边界") != std::string_view::npos) ++m_escaped;
  });
  // Paths, preferences and the random seed are set before the engine is built and the game boots,
  // so the boot already runs with them.
  Storage::setStreamingAssetsPath(BV_SOURCE_ASSETS);
  Storage::setPersistentDataPath(m_data.path());
  PlayerPrefs::Reload();
  Random::InitState(static_cast<std::uint32_t>(kWorkloadSeed));
  auto headless = std::make_unique<HeadlessPlatform>();
  // One fixed step per frame: a frame is one step of every ball.
  headless->setFrameSeconds(0.02);
  // A benchmark only plays: no trail or particle is drawn.
  headless->setDrawsFrames(false);
  // The raw pointer is taken before the move empties `headless`; the engine owns the platform from
  // then on.
  m_platform = headless.get();
  m_engine = std::make_unique<Engine>(std::move(headless));
  m_play = std::make_unique<PlaySession>(*m_engine, *m_platform);
  m_play->boot();
  m_play->root().readMapXML(boardMapXml(c, cellValue), 1);
  m_play->startLevel(900);
}

GameContender::~GameContender() {
  // The session was built on references to the engine and platform, so it goes first. The sink is
  // restored last because its lambda captures this object and may still be called while the game
  // shuts down.
  m_play.reset();
  m_engine.reset();
  Debug::setSink(m_previousSink);
}

std::vector<BoardBox> GameContender::board() const {
  const GameContrl& g = m_play->game();
  const std::vector<ItemObjCon*> cells = g.BoardCells();
  std::vector<BoardBox> boxes;
  for (const Collider* collider : PhysicsWorld::instance().colliders()) {
    const GameObject* object = collider->gameObject();
    const WorldShape& shape = collider->worldShape();
    if (collider->isTrigger || shape.kind != WorldShape::Kind::Box) continue;
    // `layermask` holds one bit per layer, so an object on layer 3 is kept only if bit value 8 is
    // set.
    if ((g.layermask & (1 << object->layer)) == 0) continue;
    BoardBox box;
    box.center = Vector2(shape.center.x, shape.center.z);
    box.halfExtents = Vector2(shape.halfExtents.x, shape.halfExtents.z);
    // The board is flattened to x and z, and the tilt is read from the box's first axis: an axis
    // with equal positive x and z gives pi/4.
    box.angle = std::atan2(shape.axes[0].z, shape.axes[0].x);
    box.floor = object->name == "wall_down";
    const GameObject* parent = object->parentObject();
    const ItemObjCon* cell = parent ? parent->GetComponent<ItemObjCon>() : nullptr;
    if (cell) {
      // The cell number is the position in BoardCells(), which ties a box to its brick. The brick
      // component sits on the collider's parent, so boxes without one, such as walls, keep the
      // default cell.
      const auto at = std::find(cells.begin(), cells.end(), cell);
      box.cell = static_cast<int>(at - cells.begin());
    }
    boxes.push_back(box);
  }
  return boxes;
}

void GameContender::pinSpeed() {
  // A benchmark keeps one speed: the speed-up of long volleys stays off.
  GameContrl& g = m_play->game();
  // run() calls this before every step, so a speed change made during one frame does not carry
  // into the next.
  g.fMoveSpeed = globalData::fBaseButtleSpeed * static_cast<float>(m_case.speed);
  g.fCheckAddSpeedTime = 0;
}

// Counts the balls in flight, notes where they stand, and notes those that were not flying a
// step ago (a pooled ball may fly again later in the same volley).
int GameContender::flyingBalls(LaunchSchedule& schedule) {
  // One entry is added per call, even when no ball started, so the index in the schedule is the
  // frame number.
  std::vector<Launch>& started = schedule.emplace_back();
  // Last step's list becomes the one to compare with, and swapping reuses both buffers instead of
  // allocating new ones.
  std::swap(m_flying, m_wasFlying);
  m_flying.clear();
  for (const ButtleItemCon* ball : UpdateManager::inst->AllFixedUpdateButtleConList) {
    if (!ball || !ball->inPlay() || !ball->bMove) continue;
    const Vector3 p = ball->position();
    m_flying.push_back({ball, p});
    // The binary search relies on the sort that ended the previous call. A ball found here was
    // already flying and is not a new launch.
    const auto was = std::lower_bound(m_wasFlying.begin(), m_wasFlying.end(), m_flying.back());
    if (was != m_wasFlying.end() && was->ball == ball) continue;
    const Vector3 d = glm::normalize(ball->vMoveDir);
    started.push_back({Vector2(p.x, p.z), Vector2(d.x, d.z)});
  }
  std::sort(m_flying.begin(), m_flying.end());
  return static_cast<int>(m_flying.size());
}

// How far the balls counted before the step flew in it; a ball that landed stopped on the floor.
double GameContender::flownDistance() const {
  double distance = 0;
  for (const FlyingBall& f : m_flying) {
    // A landed ball may no longer stand where it touched down, so its path is measured to
    // `endVector`.
    const Vector3 to = f.ball->bMove ? f.ball->position() : f.ball->endVector;
    distance += glm::distance(Vector2(to.x, to.z), Vector2(f.position.x, f.position.z));
  }
  return distance;
}

RunResult GameContender::run(float aimAngle, const std::vector<Launch>& saturated,
                             LaunchSchedule& schedule) {
  GameContrl& g = m_play->game();
  RunResult result;
  steadyAllocations = steadyFrames = 0;
  // Border lines logged before this run, such as during boot, must not count towards it.
  m_escaped = 0;
  // With an empty list, the first flyingBalls() call records every ball in flight as a fresh
  // launch.
  m_flying.clear();
  // One skin without powers for every case: a strike takes 1 and does nothing else.
  g.nUseButtleType = 1;
  g.nUseButtleTuoWeiType = 1;
  if (m_case.volley) {
    m_play->fireAt(aimAngle);
  } else {
    // New balls are expected behind those already listed, so the launches are applied from this
    // index on. The loop stops at the shorter of the two lists.
    const size_t first = g.AllButtleItemList.size();
    g.OnCreateButtleItem(g.GetInitFirePos(), m_case.balls, 1);
    for (size_t i = 0; i < saturated.size() && first + i < g.AllButtleItemList.size(); ++i) {
      GameObject* ball = g.AllButtleItemList[first + i].get();
      const Launch& l = saturated[i];
      ball->transform().setPosition(Vector3(l.position.x, g.fMoveObjHeight, l.position.y));
      // The launch's flat y is the world's z, as in board().
      ball->GetComponent<ButtleItemCon>()->vMoveDir = Vector3(l.direction.x, 0, l.direction.y);
    }
  }
  for (int frame = 0; frame < kMaxFrames; ++frame) {
    pinSpeed();
    const int flying = flyingBalls(schedule);
    // A volley can have no ball in the air while some are still to be fired, so an empty sky ends
    // the run only when none is left and OnFire is not pending.
    const bool allOut = !m_case.volley || (g.m_nButtleNum == 0 && !g.IsInvoking("OnFire"));
    if (flying == 0 && allOut) break;
    result.flyingSteps += flying;
    result.flyingPerStep.push_back(flying);
    // Read after the bookkeeping above, so growth of the schedule and result lists is not charged
    // to the game's frame.
    const long long allocationsBefore = allocationCount();
    const Clock::time_point start = Clock::now();
    m_engine->step();
    result.seconds += secondsSince(start);
    result.distance += flownDistance();
    if (flying > 0 && allOut) {
      steadyAllocations += allocationCount() - allocationsBefore;
      ++steadyFrames;
    }
  }
  // Each strike takes 1 from a brick, so a cell that went from 50 to 47 adds 3 hits. The
  // difference is taken from the board's starting value.
  for (const ItemObjCon* cell : g.BoardCells()) result.hits += m_cellValue - cell->nValue;
  result.escaped = m_escaped;
  return result;
}

bool GameContender::settle() {
  return m_play->waitVolley(60);
}

double GameContender::frameMicros(int frames) {
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) {
    const Clock::time_point start = Clock::now();
    m_engine->step();
    micros.push_back(secondsSince(start) * 1e6);
  }
  // Gives the median without a full sort, so a few slow frames hardly matter. `frames` must be at
  // least 1; with 200 frames this picks index 100, the upper of the two middle values.
  std::nth_element(micros.begin(), micros.begin() + frames / 2, micros.end());
  return micros[static_cast<size_t>(frames / 2)];
}

void GameContender::parkIdleBalls(int count) {
  GameContrl& g = m_play->game();
  std::vector<GameObject*> balls;
  for (int i = 0; i < count; ++i) {
    GameObject* ball = g.itempool->GetButtleItemObj(1, 1);
    ball->SetActive(true);
    ButtleItemCon::Fresh(ball);
    balls.push_back(ball);
  }
  // Balls go back only after all have been taken out; returning each one at once could let the
  // pool hand out the same ball again instead of growing to `count`.
  for (GameObject* ball : balls) g.itempool->OnCallBackOneButtleItem(ball);
}
