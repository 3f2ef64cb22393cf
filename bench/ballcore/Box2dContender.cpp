#include "bench/ballcore/Box2dContender.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr float kBallRadius = 0.5f;
constexpr uint16 kBoardCategory = 0x0001;
constexpr uint16 kBallCategory = 0x0002;
// Fixture tags: a ball, a wall, the floor, or a cell (kCellTag + its index).
constexpr uintptr_t kBallTag = 1, kWallTag = 2, kFloorTag = 3, kCellTag = 4;

class HitListener : public b2ContactListener {
 public:
  std::vector<int> values;
  long long hits = 0;
  // Balls that touched the floor, and where they were when they did.
  std::vector<std::pair<b2Body*, b2Vec2>> landed;

  void BeginContact(b2Contact* contact) override {
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // The normal points from A to B.
    strike(contact->GetFixtureA(), contact->GetFixtureB(), manifold.normal);
    strike(contact->GetFixtureB(), contact->GetFixtureA(), -manifold.normal);
  }

 private:
  void strike(b2Fixture* board, b2Fixture* ball, b2Vec2 boardToBall) {
    if (ball->GetUserData().pointer != kBallTag) return;
    // A ball gliding along a face at a hair's breadth touches it again and again without
    // striking it: only a ball coming at the face strikes.
    const b2Vec2 v = ball->GetBody()->GetLinearVelocity();
    if (b2Dot(v, boardToBall) > -0.01f * v.Length()) return;
    const uintptr_t tag = board->GetUserData().pointer;
    if (tag == kFloorTag) landed.push_back({ball->GetBody(), ball->GetBody()->GetPosition()});
    if (tag < kCellTag) return;
    int& value = values[tag - kCellTag];
    if (value > 0) {
      --value;
      ++hits;
    }
  }
};

void addBoardBox(b2World& world, const BoardBox& box) {
  b2BodyDef def;
  def.type = b2_staticBody;
  b2Body* body = world.CreateBody(&def);
  b2PolygonShape shape;
  shape.SetAsBox(box.halfExtents.x, box.halfExtents.y, b2Vec2(box.center.x, box.center.y),
                 box.angle);
  b2FixtureDef fixture;
  fixture.shape = &shape;
  fixture.friction = 0;
  fixture.restitution = 1;
  fixture.filter.categoryBits = kBoardCategory;
  fixture.userData.pointer = box.cell >= 0 ? kCellTag + static_cast<uintptr_t>(box.cell)
                             : box.floor   ? kFloorTag
                                           : kWallTag;
  body->CreateFixture(&fixture);
}

b2Body* addBall(b2World& world, const Launch& launch, float unitsPerSecond) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.bullet = true;
  def.position.Set(launch.position.x, launch.position.y);
  def.linearVelocity.Set(launch.direction.x * unitsPerSecond, launch.direction.y * unitsPerSecond);
  b2Body* body = world.CreateBody(&def);
  b2CircleShape circle;
  circle.m_radius = kBallRadius;
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.density = 1;
  fixture.friction = 0;
  fixture.restitution = 1;
  // Every bounce elastic, however glancing (the game reflects every one).
  fixture.restitutionThreshold = 0;
  fixture.filter.categoryBits = kBallCategory;
  fixture.filter.maskBits = kBoardCategory;
  fixture.userData.pointer = kBallTag;
  body->CreateFixture(&fixture);
  return body;
}

}  // namespace

Box2dContender::Box2dContender(std::vector<BoardBox> board, int cellValue, int speed)
    : m_board(std::move(board)), m_cellValue(cellValue), m_speed(speed) {}

RunResult Box2dContender::run(const LaunchSchedule& schedule) const {
  auto world = std::make_unique<b2World>(b2Vec2(0, 0));
  HitListener listener;
  int cells = 0;
  for (const BoardBox& box : m_board) cells = std::max(cells, box.cell + 1);
  listener.values.assign(static_cast<size_t>(cells), m_cellValue);
  world->SetContactListener(&listener);
  for (const BoardBox& box : m_board) addBoardBox(*world, box);

  const float unitsPerStep = static_cast<float>(m_speed);
  const int subSteps = static_cast<int>(std::ceil(unitsPerStep / b2_maxTranslation));
  const float dt = kStep / static_cast<float>(subSteps);
  std::vector<b2Body*> flying;
  std::vector<b2Vec2> starts;
  RunResult result;
  // A ball that never comes down ends the run too (its flight counts, as far as it went).
  const size_t lastStep = schedule.size() * 4 + 1000;
  for (size_t step = 0; (step < schedule.size() || !flying.empty()) && step < lastStep; ++step) {
    const Clock::time_point start = Clock::now();
    if (step < schedule.size())
      for (const Launch& l : schedule[step])
        flying.push_back(addBall(*world, l, unitsPerStep / kStep));
    const int count = static_cast<int>(flying.size());
    starts.clear();
    for (const b2Body* ball : flying) starts.push_back(ball->GetPosition());
    for (int i = 0; i < subSteps; ++i) world->Step(dt, 8, 3);
    // A ball ends its flight on the floor, or when it got out of the board.
    for (size_t i = 0; i < flying.size(); ++i)
      result.distance += flying[i]->GetLinearVelocity().Length() * kStep;
    for (auto [ball, at] : listener.landed) {
      ball->SetEnabled(false);
      // Its flight ended on the floor: the rest of the step does not count.
      const size_t i =
          static_cast<size_t>(std::find(flying.begin(), flying.end(), ball) - flying.begin());
      if (i < flying.size())
        result.distance += (at - starts[i]).Length() - ball->GetLinearVelocity().Length() * kStep;
    }
    listener.landed.clear();
    std::erase_if(flying, [&result](b2Body* ball) {
      if (!ball->IsEnabled()) return true;
      // Pressed into a corner, Box2D can leave a ball flying exactly along an axis, where it
      // shuttles between two faces for ever: its flight ends there.
      const b2Vec2 v = ball->GetLinearVelocity();
      if (std::abs(v.x) < 1e-3f * v.Length() || std::abs(v.y) < 1e-3f * v.Length()) {
        ++result.trapped;
        ball->SetEnabled(false);
        return true;
      }
      const b2Vec2 p = ball->GetPosition();
      // Box2D keeps a ball a little off a wall, not always inside the game's margin: only a
      // ball past a wall's inner face has got out.
      if (std::abs(p.x) <= 17 && p.y <= 23.99f && p.y >= -22) return false;
      ++result.escaped;
      ball->SetEnabled(false);
      return true;
    });
    result.seconds += std::chrono::duration<double>(Clock::now() - start).count();
    result.flyingSteps += count;
    result.flyingPerStep.push_back(count);
  }
  result.hits = listener.hits;
  return result;
}
