/*
 * Builds small collision scenes and checks what casts and trigger contacts report for them,
 * against hand-worked numbers or a brute-force sweep over the same shapes. A TestEngine holds the
 * scene and makeBox and makeSphere fill it. Once a cast or a step has seen a scene, cases that
 * move a transform run a step or Physics::SyncTransforms before they cast again. Contacts arise
 * while the engine steps, and ContactRecorder appends them to the global g_contacts, which
 * outlives a test, so a case clears it before reading it. Layer pair settings are changed through
 * static calls, so cases that change them put the old value back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/ShapeQueries.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestEngine.h"

namespace {
// The layers these cases build on, named the way a game names its own at start.
const bool kLayersNamed = [] {
  // Runs while the program's globals are initialised, before a test body starts, so makeBox and
  // makeSphere can look layers up by name. The numbers are bit positions in a mask: layer 8 is 1
  // << 8 = 256.
  LayerMask::Define(8, "wall");
  LayerMask::Define(9, "item");
  LayerMask::Define(10, "Plane");
  LayerMask::Define(11, "buttle");
  return true;
}();
constexpr float kTol = 1e-4f;

// The size goes to the collider and the scale stays 1, so sizes are full edge lengths: {2, 2, 2}
// at the origin spans -1 to 1 on each axis. Position and yaw are local, which equals world only
// without a parent or under one at the identity.
GameObject* makeBox(const std::string& name, Vector3 position, Vector3 size, float yaw = 0,
                    const char* layer = "item", Transform* parent = nullptr) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().setLocalPosition(position);
  go->transform().setLocalEulerAngles({0, yaw, 0});
  go->layer = LayerMask::NameToLayer(layer);
  go->AddComponent<BoxCollider>()->size = size;
  return go;
}

GameObject* makeSphere(const std::string& name, Vector3 position, float radius,
                       const char* layer = "item") {
  GameObject* go = GameObject::Create(name);
  go->transform().setLocalPosition(position);
  go->layer = LayerMask::NameToLayer(layer);
  go->AddComponent<SphereCollider>()->radius = radius;
  return go;
}

// Compares axis by axis; `what` names the table row or cast, since many of them share one failing
// line.
void expectNear(Vector3 actual, Vector3 expected, const std::string& what, float tol = kTol) {
  EXPECT_NEAR(actual.x, expected.x, tol) << what;
  EXPECT_NEAR(actual.y, expected.y, tol) << what;
  EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

// Records trigger contacts as "self<-other" lines.
std::vector<std::string> g_contacts;

// A line reads "receiver<-other", so one contact between two recording objects gives two lines,
// and their order shows who was told first.
class ContactRecorder : public Behaviour<ContactRecorder> {
 public:
  bool destroyOther = false;
  void OnTriggerEnter(Collider& other) override {
    g_contacts.push_back(gameObject()->name + "<-" + other.gameObject()->name);
    // The line above has to be written first: after this call the other object, and with it the
    // name, is gone.
    if (destroyOther) GameObject::DestroyImmediate(other.gameObject());
  }
};

// Moves its object by `step` every fixed step, as the balls are moved.
class FixedMover : public Behaviour<FixedMover> {
 public:
  // The cases count on 50 fixed steps a second, so a step of 0.25 carries the object 12.5 units in
  // advance(1.0).
  Vector3 step{0, 0, 0};
  void FixedUpdate() override { transform().setPosition(transform().position() + step); }
};
}  // namespace

TEST(LayerMask, NamesMasksAndUnknownNames) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("wall"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("item"), 9);
  EXPECT_EQ(LayerMask::NameToLayer("Plane"), 10);
  EXPECT_EQ(LayerMask::LayerToName(10), "Plane");
  EXPECT_EQ(LayerMask::NameToLayer("buttle"), 11);
  // Bits 9 and 8 together: 512 + 256 = 768. The order of the names does not matter.
  EXPECT_EQ(LayerMask::GetMask({"item", "wall"}), (1 << 8) | (1 << 9));
  LogCapture log;
  EXPECT_EQ(LayerMask::NameToLayer("walls"), -1);
  // An unknown name adds no bit but is still logged, so the known "wall" keeps its 256. With the
  // lookup just above, that makes the two errors counted next.
  EXPECT_EQ(LayerMask::GetMask({"walls", "wall"}), 1 << 8);
  EXPECT_EQ(log.errors().size(), 2u);
  // -1 is what an unknown name gives as a layer; it belongs to no mask, not even the one with all
  // bits set.
  EXPECT_FALSE(LayerMask::Contains(LayerMask::kEverything, -1));
  // A game names its own layers only: not the engine's, not a taken one, not a name twice.
  LayerMask::Define(11, "buttle");  // again: harmless
  // Four refusals, one error each, on top of the two before: 5 is the engine's "UI", 32 is past
  // the last bit of a 32-bit mask, 11 already has another name, and "wall" already names 8. The
  // lookups below show that a refused call leaves the names as they were.
  LayerMask::Define(5, "mine");
  LayerMask::Define(32, "mine");
  LayerMask::Define(11, "mine");
  LayerMask::Define(12, "wall");
  EXPECT_EQ(log.errors().size(), 6u);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::LayerToName(11), "buttle");
  EXPECT_EQ(LayerMask::LayerToName(12), "");
}

// One cast against one box. `direction` need not have length 1, yet `distance` is in world units
// and measures the path of the sphere's centre. `point` lies on the box and `normal` points from
// the box towards the sphere. The last three are compared only when `hits` is true.
struct CastCase {
  const char* what;
  Vector3 boxPosition, boxSize;
  float boxYaw;
  Vector3 origin, direction;
  float radius;
  bool hits;
  float distance;
  Vector3 point, normal;
};

TEST(Physics, SphereCastAgainstBoxIsExactOnFacesEdgesAndCorners) {
  // sin and cos of 45 degrees, about 0.7071: the normal where the diagonal casts meet the box.
  const float s = std::sqrt(0.5f);
  // For "corner in 3d" the centre passes 0.3 beside the corner in both x and y. At contact the
  // squares add up to 0.5 * 0.5, so the z part is sqrt(0.25 - 0.09 - 0.09) = 0.2646 and the
  // distance 5 - 1 - 0.2646 = 3.7354.
  const float dz3 = std::sqrt(0.25f - 0.18f);
  // The numbers follow from where the centre is at contact. In "vertical edge" it passes 0.3
  // beside the edge, so it is sqrt(0.25 - 0.09) = 0.4 before it: distance 5 - 1 - 0.4 = 3.6,
  // normal (0.3, 0, -0.4) / 0.5. At x = 1.6 the gap of 0.6 exceeds the radius and the cast misses.
  // The side wall turned by 90 degrees is 1 thick along x, its face at 17, which gives 17 - 0.5 =
  // 16.5.
  const CastCase cases[] = {
      {"face",
       {0, 0, 0},
       {2, 2, 2},
       0,
       {0, 0, -5},
       {0, 0, 1},
       0.5f,
       true,
       3.5f,
       {0, 0, -1},
       {0, 0, -1}},
      {"face off centre",
       {0, 0, 0},
       {2, 2, 2},
       0,
       {0.9f, 0, -5},
       {0, 0, 1},
       0.5f,
       true,
       3.5f,
       {0.9f, 0, -1},
       {0, 0, -1}},
      {"vertical edge",
       {0, 0, 0},
       {2, 2, 2},
       0,
       {1.3f, 0, -5},
       {0, 0, 1},
       0.5f,
       true,
       3.6f,
       {1, 0, -1},
       {0.6f, 0, -0.8f}},
      {"corner in 3d",
       {0, 0, 0},
       {2, 2, 2},
       0,
       {1.3f, 1.3f, -5},
       {0, 0, 1},
       0.5f,
       true,
       4 - dz3,
       {1, 1, -1},
       {0.6f, 0.6f, -dz3 / 0.5f}},
      {"diagonal onto corner",
       {0, 0, 0},
       {2, 2, 2},
       0,
       {-3, 0, -3},
       {1, 0, 1},
       0.5f,
       true,
       2 * std::sqrt(2.0f) - 0.5f,
       {-1, 0, -1},
       {-s, 0, -s}},
      {"yawed box, its edge ahead",
       {0, 0, 0},
       {2, 2, 2},
       45,
       {0, 0, -5},
       {0, 0, 1},
       0.5f,
       true,
       5 - std::sqrt(2.0f) - 0.5f,
       {0, 0, -std::sqrt(2.0f)},
       {0, 0, -1}},
      {"yawed box, its face ahead",
       {0, 0, 0},
       {2, 2, 2},
       45,
       {-3, 0, -3},
       {1, 0, 1},
       0.5f,
       true,
       3 * std::sqrt(2.0f) - 1.5f,
       {-s, 0, -s},
       {-s, 0, -s}},
      {"wall yawed 90 (board side wall)",
       {17.5f, 0, 1},
       {45, 2, 1},
       90,
       {0, 0, 1},
       {1, 0, 0},
       0.5f,
       true,
       16.5f,
       {17, 0, 1},
       {-1, 0, 0}},
      {"passes beside", {0, 0, 0}, {2, 2, 2}, 0, {1.6f, 0, -5}, {0, 0, 1}, 0.5f, false, 0, {}, {}},
      {"beside a corner, within the grown box",
       {0, 0, 0},
       {2, 2, 2},
       0,
       {1.45f, 0, -5},
       {0, 0, 1},
       0.5f,
       true,
       4 - std::sqrt(0.25f - 0.2025f),
       {1, 0, -1},
       {0.9f, 0, -std::sqrt(0.25f - 0.2025f) / 0.5f}},
      {"moving away", {0, 0, 0}, {2, 2, 2}, 0, {0, 0, -5}, {0, 0, -1}, 0.5f, false, 0, {}, {}},
      {"straight down onto the top",
       {0, 0, 0},
       {2, 2, 2},
       0,
       {0.3f, 5, 0.2f},
       {0, -1, 0},
       0.5f,
       true,
       3.5f,
       {0.3f, 1, 0.2f},
       {0, 1, 0}},
      {"ray on the face",
       {0, 0, 0},
       {2, 2, 2},
       0,
       {0.5f, 0.5f, -5},
       {0, 0, 1},
       0,
       true,
       4,
       {0.5f, 0.5f, -1},
       {0, 0, -1}},
  };
  for (const CastCase& c : cases) {
    // A new engine for each row, so the world holds only this row's box and an earlier one cannot
    // be hit.
    TestEngine t;
    makeBox("box", c.boxPosition, c.boxSize, c.boxYaw);
    const auto hit =
        Physics::SphereCast(c.origin, c.radius, c.direction, 100, LayerMask::kEverything);
    // A wrong hit or miss stops the test here, because the checks below read the hit.
    ASSERT_EQ(hit.has_value(), c.hits) << c.what;
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, kTol) << c.what;
    expectNear(hit->point, c.point, std::string(c.what) + " point");
    expectNear(hit->normal, c.normal, std::string(c.what) + " normal");
    EXPECT_EQ(hit->gameObject()->name, "box") << c.what;
  }
}

TEST(Physics, SphereCastAgainstSpheresAndScaledOrNestedShapes) {
  TestEngine t;
  makeSphere("ball", {0, 0, 0}, 1);
  GameObject* big = makeSphere("big", {10, 0, 0}, 0.5f);
  // A sphere stays a sphere under uneven scale: its radius becomes 0.5 * 2 = 1. The cast along z
  // below then stops at 5 - 1 - 0.5 = 3.5; with the z scale of 1 it would be 4.
  big->transform().setLocalScale({2, 1, 1});
  GameObject* parent = GameObject::Create("parent");
  parent->transform().setLocalPosition({0, 0, 20});
  parent->transform().setLocalEulerAngles({0, 90, 0});
  // Under the yawed parent, local +z is world +x: this box sits at (2, 0, 20), 6 wide along z.
  makeBox("child", {0, 0, 2}, {1, 1, 6}, 0, "item", &parent->transform());

  // The spheres touch when their centres are 1 + 0.5 = 1.5 apart. The cast runs 0.5 beside the
  // ball's centre, so z = sqrt(2.25 - 0.25) = 1.414 and the distance is 5 - 1.414 = 3.586.
  const float z = std::sqrt(1.5f * 1.5f - 0.25f);
  const auto a = Physics::SphereCast({0.5f, 0, -5}, 0.5f, {0, 0, 1});
  ASSERT_TRUE(a);
  EXPECT_NEAR(a->distance, 5 - z, kTol);
  expectNear(a->normal, Vector3(0.5f, 0, -z) / 1.5f, "sphere normal");
  // The same vector as the normal, because this ball has radius 1 and sits at the origin.
  expectNear(a->point, Vector3(0.5f, 0, -z) / 1.5f, "sphere point");

  const auto b = Physics::SphereCast({10, 0, -5}, 0.5f, {0, 0, 1});
  ASSERT_TRUE(b);
  EXPECT_NEAR(b->distance, 3.5f, kTol) << "radius follows the largest scale axis";

  const auto c = Physics::SphereCast({-5, 0, 20}, 0.5f, {1, 0, 0});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->gameObject()->name, "child");
  // The child's 6 long side lies along world x, from -1 to 5. Starting at x = -5 the centre
  // travels 4 to the face, less the radius: 3.5. Had the parent's yaw been missed, the hit would
  // lie elsewhere.
  EXPECT_NEAR(c->distance, 5 + 2 - 3 - 0.5f, kTol);
  expectNear(c->normal, {-1, 0, 0}, "nested normal");
}

TEST(Physics, MasksTriggersDisabledAndInactiveCollidersAreSkipped) {
  TestEngine t;
  GameObject* near = makeBox("near", {0, 0, 5}, {2, 2, 1}, 0, "wall");
  GameObject* far = makeBox("far", {0, 0, 10}, {2, 2, 1}, 0, "item");
  // Casts along +z through both boxes and gives the name of the first hit. The changes below are
  // not followed by a step, so each must show in the very next cast.
  auto nameHit = [](int mask) {
    const auto hit = Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 100, mask);
    return hit ? hit->gameObject()->name : std::string("none");
  };
  const int both = LayerMask::GetMask({"item", "wall"});
  EXPECT_EQ(nameHit(both), "near");
  EXPECT_EQ(nameHit(LayerMask::GetMask({"item"})), "far");
  EXPECT_EQ(nameHit(LayerMask::GetMask({"Plane"})), "none");

  near->GetComponent<BoxCollider>()->setEnabled(false);
  EXPECT_EQ(nameHit(both), "far");
  near->GetComponent<BoxCollider>()->setEnabled(true);
  near->GetComponent<BoxCollider>()->isTrigger = true;
  EXPECT_EQ(nameHit(both), "far") << "casts pass through triggers";
  far->SetActive(false);
  EXPECT_EQ(nameHit(both), "none");
  far->SetActive(true);
  EXPECT_EQ(nameHit(both), "far");

  // "near" is still a trigger here, so "far" is the first candidate: its front face is at 9.5 and
  // the centre would touch at 9.0, just past 8.9.
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 8.9f, both))
      << "beyond max distance";
  // A zero vector cannot be brought to length 1; the answer is no hit rather than a hit with
  // broken numbers.
  EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 0}, 100, both)) << "no direction";
}

TEST(Physics, AColliderWithABrokenTransformIsLeftOutAndReportedOnce) {
  TestEngine t;
  LogCapture log;
  GameObject* broken = makeBox("broken", {0, 0, 5}, {2, 2, 2});
  // One NaN in the scale spoils each number computed from it. The collider must drop out without
  // hiding the box behind it.
  broken->transform().setLocalScale({std::nanf(""), 1, 1});
  makeBox("behind", {0, 0, 10}, {2, 2, 2});
  for (int i = 0; i < 3; ++i) {
    t.step();
    const auto hit = Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject()->name, "behind");
  }
  // The three steps above meet the same broken collider, but the log may hold one line for it, not
  // one a frame.
  EXPECT_EQ(log.count("[physics] collider on \"broken\""), 1);
  broken->transform().setLocalScale({1, 1, 1});
  t.step();
  // With a valid scale the same collider takes part again; it need not be created anew.
  EXPECT_EQ(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1})->gameObject()->name, "broken");
}

// Far out a float crossing no longer grows by a cell's step; the walk must end all the same.
TEST(Physics, CastsFromFarAwayOrWithoutEndStillFindTheirHit) {
  TestEngine t;
  makeBox("brick", {6, 0, 3}, {3, 2, 3});
  makeBox("wall", {-10, 0, 0}, {1, 2, 40}, 0, "wall");
  // An infinite length gives the walk no end point to stop at; it has to end at the hit.
  constexpr float kEndless = std::numeric_limits<float>::infinity();
  const struct {
    Vector3 origin, direction;
    float maxDistance;
    const char* expected;
  } cases[] = {
      {{6, 0, -1.0e8f}, {0, 0, 1}, 2.0e8f, "brick"},
      {{6, 0, 4.0e7f}, {0, 0, -1}, 1.0e9f, "brick"},
      {{-5.0e7f, 0, 0}, {1, 0, 0}, kEndless, "wall"},
      {{6, 0, -30}, {0, 0, 1}, kEndless, "brick"},
      {{5.0e7f, 0, 5.0e7f}, glm::normalize(Vector3(-1, 0, -1)), 1.0e9f, "brick"},
  };
  const int mask = LayerMask::GetMask({"item", "wall"});
  for (const auto& c : cases) {
    const auto hit = Physics::SphereCast(c.origin, 0.5f, c.direction, c.maxDistance, mask);
    ASSERT_TRUE(hit) << c.expected;
    // Only the name is compared. Near 1.0e8 neighbouring floats are 8 apart, so a distance
    // measured from there says little about where on a brick 3 wide the hit lies.
    EXPECT_EQ(hit->gameObject()->name, c.expected) << c.origin.x << "," << c.origin.z;
  }
}

TEST(Physics, CastsStartingInsideOrTouchingFollowTheContactRule) {
  TestEngine t;
  makeBox("left", {-2, 0, 0}, {2, 2, 2});
  makeBox("right", {2, 0, 0}, {2, 2, 2});
  // Deep inside "left": it is ignored and "right" is found.
  auto inside = Physics::SphereCast({-2, 0, 0}, 0.5f, {1, 0, 0});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->gameObject()->name, "right");
  // Touching "right" (the contact point of a bounce): leaving it sees nothing of it...
  const Vector3 contact{0.5f, 0, 0};
  // The sphere's edge is at 0.5 + 0.5 = 1, exactly on the near face of "right". Moving away, it
  // finds "left", whose face is at -1: 0.5 + 1 - 0.5 = 1.0.
  auto leaving = Physics::SphereCast(contact, 0.5f, {-1, 0, 0});
  ASSERT_TRUE(leaving);
  EXPECT_EQ(leaving->gameObject()->name, "left");
  EXPECT_NEAR(leaving->distance, 1.0f, kTol);
  // ...moving along its face sees nothing, moving into it hits at once.
  EXPECT_FALSE(Physics::SphereCast({2, 1.5f, 0}, 0.5f, {0, 0, 1}));
  auto into = Physics::SphereCast({2, 1.5f, 0}, 0.5f, {0, -1, 0});
  ASSERT_TRUE(into);
  // Exactly 0, not nearly: the sphere rests on the top face at y = 1 and moves into it. A bounce
  // that ends on a surface relies on this rule.
  EXPECT_EQ(into->distance, 0);
  expectNear(into->normal, {0, 1, 0}, "touching normal");
  // A ray that starts inside a box ignores it.
  EXPECT_FALSE(Physics::Raycast({{2, 0, 0}, {0, 0, 1}}));
}

TEST(Physics, BallBouncingBetweenWallsNeverEscapes) {
  TestEngine t;
  makeBox("wall_left", {-10, 0, 0}, {1, 2, 40}, 0, "wall");
  makeBox("wall_right", {10, 0, 0}, {1, 2, 40}, 0, "wall");
  makeBox("wall_up", {0, 0, 20}, {21, 2, 1}, 0, "wall");
  makeBox("wall_down", {0, 0, -20}, {21, 2, 1}, 0, "wall");
  makeBox("brick", {3, 0, 5}, {2.8f, 2, 2.8f}, 30, "item");
  // Both layers are needed: without "wall" the ball would leave the board.
  const int mask = LayerMask::GetMask({"item", "wall"});
  const float r = 0.5f;
  Vector3 position{0, 0, -15};
  Vector3 direction = glm::normalize(Vector3(0.37f, 0, 1));
  for (int bounce = 0; bounce < 500; ++bounce) {
    const auto hit = Physics::SphereCast(position, r, direction, 100, mask);
    // The open board is at most about 43 long from corner to corner for the centre, so a cast of
    // 100 that finds nothing means the ball has got through something.
    ASSERT_TRUE(hit) << "bounce " << bounce;
    // Places the centre one radius off the surface, so the next cast starts touching what was just
    // hit. It works only because a touching collider is ignored when the ball moves away from it.
    position = hit->point + hit->normal * r;
    // The walls' inner faces are at 9.5 and 19.5, so the centre may reach 9.0 and 19.0.
    ASSERT_LT(std::fabs(position.x), 9.5f - r + kTol);
    ASSERT_LT(std::fabs(position.z), 19.5f - r + kTol);
    direction = glm::reflect(direction, hit->normal);
    // Rounding in the normal could tilt the path a little at each bounce. Over 500 of them the
    // ball might climb past the walls, which are only 2 high, so the path is kept level and
    // brought back to length 1.
    direction.y = 0;
    direction = glm::normalize(direction);
  }
}

namespace {
// The shape computed afresh from the engine's own transform maths, for checking the world.
WorldShape freshShape(const Collider& c) {
  const Transform& t = c.gameObject()->transform();
  WorldShape shape;
  // Uses the collider's own shape maths but nothing the physics world has stored, so a stale
  // stored shape shows up as a difference.
  c.computeWorldShape({t.position(), t.rotation(), t.lossyScale()}, shape);
  return shape;
}

// Random casts through the board, each compared with a brute-force sweep over every collider.
void expectCastsMatchBruteForce(const std::vector<Collider*>& all, int casts) {
  // The shapes are computed once, from the transforms as they are now, so the caller must step or
  // sync first. Triggers are not filtered out, though casts skip them; the callers pass plain
  // colliders only.
  std::vector<WorldShape> shapes;
  for (Collider* c : all)
    if (c->isActiveAndEnabled()) shapes.push_back(freshShape(*c));
  for (int i = 0; i < casts; ++i) {
    const Vector3 origin{Random::Range(-20.0f, 20.0f), Random::Range(-0.5f, 0.5f),
                         Random::Range(-25.0f, 28.0f)};
    const float angle = Random::Range(0.0f, 6.2831f);
    const Vector3 dir{std::sin(angle), 0, std::cos(angle)};
    // Each tenth cast is a ray, which has no thickness and so takes part only in the hit and
    // distance checks.
    const float radius = i % 10 == 0 ? 0.0f : Random::Range(0.1f, 5.0f);
    const float maxDistance = Random::Range(1.0f, 60.0f);
    float best = std::numeric_limits<float>::infinity();
    for (const WorldShape& shape : shapes) {
      SweepHit h;
      if (ShapeQueries::sweep(shape, origin, dir, radius, maxDistance, h))
        best = std::min(best, h.distance);
    }
    const auto hit = Physics::SphereCast(origin, radius, dir, maxDistance, LayerMask::kEverything);
    // `best` stays infinite when no shape was met, so finite means that a hit is expected.
    ASSERT_EQ(hit.has_value(), std::isfinite(best)) << "cast " << i;
    if (!hit) continue;
    ASSERT_NEAR(hit->distance, best, 1e-3f) << "cast " << i;
    // A ray has no radius to divide by below, and a hit at distance 0 has no earlier position to
    // look back to.
    if (radius == 0 || hit->distance == 0) continue;
    // The sphere at the reported distance touches the shape at the point, along the normal,
    // and a little earlier it does not touch it yet.
    const Vector3 centre = origin + dir * hit->distance;
    EXPECT_NEAR(glm::length(centre - hit->point), radius, 1e-3f) << "cast " << i;
    // Recomputing the centre from the distance costs precision at small radii.
    expectNear(hit->normal, (centre - hit->point) / radius, "normal of cast " + std::to_string(i),
               1e-3f);
    // Pulled back by 0.01 and shrunk to 99.9 percent: on a grazing path the pull alone opens
    // hardly any gap, and the smaller radius keeps rounding from counting as an overlap.
    WorldShape earlier;
    earlier.kind = WorldShape::Kind::Sphere;
    earlier.center = origin + dir * (hit->distance - 1e-2f);
    earlier.radius = radius * 0.999f;
    EXPECT_FALSE(ShapeQueries::overlaps(earlier, hit->collider->worldShape())) << "cast " << i;
  }
}
}  // namespace

TEST(Physics, GridQueriesMatchBruteForceAsCollidersComeGoAndMove) {
  TestEngine t;
  // A fixed seed, so that a failing cast number can be met again in the next run.
  Random::InitState(7);
  GameObject* list = GameObject::Create("itemlist");
  std::vector<Collider*> all;
  for (int row = 0; row < 12; ++row)
    for (int col = 0; col < 11; ++col) {
      if (Random::Range(0, 4) == 0) continue;
      const Vector3 at{-15.0f + 3 * col, 0, 19.0f - 3 * row};
      GameObject* go =
          Random::Range(0, 5) == 0
              ? makeSphere("s", at, Random::Range(0.3f, 1.4f))
              : makeBox("b", at, {Random::Range(0.5f, 2.9f), 2, Random::Range(0.5f, 2.9f)},
                        Random::Range(0.0f, 360.0f));
      // The parent is still at the identity here, so joining it does not move the object. Later
      // moves of the list then carry the whole board.
      go->transform().SetParent(&list->transform());
      all.push_back(go->GetComponent<Collider>());
    }
  all.push_back(makeBox("wall", {0, 0, 24.5f}, {37, 2, 1}, 0, "wall")->GetComponent<Collider>());
  t.step();
  expectCastsMatchBruteForce(all, 1500);

  // Colliders leave, change and move (the whole board under its parent too) between frames.
  for (size_t i = 0; i < all.size(); ++i) {
    // The rules overlap on purpose: collider 15, for instance, is both disabled and on an inactive
    // object. Sizes and radii are changed as plain fields with nothing announced, so the refresh
    // has to find these changes by itself.
    if (i % 3 == 0) all[i]->setEnabled(false);
    if (i % 7 == 1) all[i]->gameObject()->SetActive(false);
    if (auto* box = dynamic_cast<BoxCollider*>(all[i]); box && i % 5 == 2) box->size.x *= 0.5f;
    if (auto* sphere = dynamic_cast<SphereCollider*>(all[i]); sphere && i % 2 == 0)
      sphere->radius *= 1.5f;
  }
  list->transform().setLocalPosition({1, 0, -3});
  list->transform().setLocalEulerAngles({0, 10, 0});
  // Leaves the parent after the parent has moved, so this collider must no longer follow the list
  // when it is scaled below.
  all[4]->gameObject()->transform().SetParent(nullptr);
  t.step();
  expectCastsMatchBruteForce(all, 1500);

  // Some come back; a sync refreshes without a frame.
  for (size_t i = 0; i < all.size(); i += 6) all[i]->setEnabled(true);
  // Uneven scale above turned boxes; the brute-force side reads the same lossy scale, so both
  // sides must settle on the same box.
  list->transform().setLocalScale({1.2f, 1, 0.8f});
  Physics::SyncTransforms();
  expectCastsMatchBruteForce(all, 1500);
}

// Half the board's colliders promise fixed settings: they leave the per-refresh compare, yet
// casts still see their moves, their comings and goings (slots renumbered) and the changes
// they announce, and triggers of both kinds are still met in registration order.
// Moves of either parent, with nothing, the box's world place, its matrix or its collider read
// between them: each read finds it where the latest move put it.
TEST(Physics, AColliderBelowMovingParentsFollowsEveryMove) {
  TestEngine t;
  GameObject* root = GameObject::Create("root");
  GameObject* middle = GameObject::Create("middle", &root->transform());
  GameObject* box = makeBox("box", {0, 0.5f, 0}, {1, 1, 1}, 0, "item", &middle->transform());
  const int mask = LayerMask::GetMask({"item"});
  for (int i = 0; i < 24; ++i) {
    // Even moves shift the middle object, odd ones the root, so a change can come from either
    // level above the box.
    Transform& moving = (i % 2 ? root : middle)->transform();
    moving.setLocalPosition(moving.localPosition() + Vector3(1.5f, 0, i % 3 ? 0.0f : 0.25f));
    // No object here is turned or scaled, so the world place is the plain sum of the three local
    // positions, the box's own 0.5 in y included.
    const Vector3 at = root->transform().localPosition() + middle->transform().localPosition() +
                       Vector3(0, 0.5f, 0);
    const std::string what = "move " + std::to_string(i);
    // The reads vary with i. After moves 0, 4, 8 and so on nothing is read, so the next read has a
    // move of both parents to catch up with. After move 2 the matrix is read before the position,
    // after move 3 a cast follows.
    if (i % 4 == 2) expectNear(Vector3(box->transform().localToWorldMatrix()[3]), at, what);
    if (i % 4 != 0) expectNear(box->transform().position(), at, what);
    if (i % 4 == 3 || i == 23) {
      // Queries see moves made before the engine's current pass.
      t.step();
      const auto hit = Physics::SphereCast(at - Vector3(0, 0, 10), 0.1f, {0, 0, 1}, 20, mask);
      ASSERT_TRUE(hit) << what;
      EXPECT_EQ(hit->collider->gameObject(), box) << what;
      // From 10 before the centre: 10 - 0.5 for half the box - 0.1 for the radius = 9.4.
      EXPECT_NEAR(hit->distance, 9.4f, kTol) << what;
    }
  }
}

TEST(Physics, FixedSettingsFollowMovesRemovalsAndAnnouncedChanges) {
  TestEngine t;
  Random::InitState(11);
  GameObject* list = GameObject::Create("itemlist");
  std::vector<Collider*> all;
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 11; ++col) {
      const Vector3 at{-15.0f + 3 * col, 0, 19.0f - 3 * row};
      GameObject* go = makeBox("b", at, {Random::Range(0.5f, 2.9f), 2, Random::Range(0.5f, 2.9f)},
                               Random::Range(0.0f, 360.0f), "item", &list->transform());
      Collider* box = go->GetComponent<Collider>();
      // A checkerboard, so that fixed and compared colliders lie side by side.
      box->setFixedSettings((row + col) % 2 == 0);
      all.push_back(box);
    }
  t.step();
  expectCastsMatchBruteForce(all, 800);

  for (size_t i = 0; i < all.size(); ++i) {
    auto* box = static_cast<BoxCollider*>(all[i]);
    if (i % 3 == 0) box->setEnabled(false);
    if (i % 4 == 1) {
      box->size.x *= 0.5f;
      // Without this call a fixed collider would keep its old shape in casts, as its fields are
      // not compared at each refresh. The others need no call.
      if (box->hasFixedSettings()) box->settingsChanged();
    }
    // Switching counts too. Box 29 starts without fixed settings, has its width halved above
    // unannounced, and becomes fixed here, so the promise must start from the new size.
    if (i % 9 == 2) box->setFixedSettings(!box->hasFixedSettings());
  }
  list->transform().setLocalPosition({1, 0, -3});
  t.step();
  expectCastsMatchBruteForce(all, 800);
  for (size_t i = 0; i < all.size(); i += 6) all[i]->setEnabled(true);
  Physics::SyncTransforms();
  expectCastsMatchBruteForce(all, 800);

  // Triggers met by one ball, told in the order they were registered, fixed or not; a fixed
  // box announced as a trigger joins them.
  g_contacts.clear();
  for (const char* name : {"t1", "t2", "t3", "t4", "t5"}) {
    GameObject* trigger = makeBox(name, {0, 0, 40}, {2, 2, 2});
    auto* box = trigger->GetComponent<BoxCollider>();
    // Set before the settings are fixed, so it needs no announcement. Only t5 starts as a plain
    // collider; t2, t4 and t5 are the fixed ones.
    box->isTrigger = name[1] != '5';
    box->setFixedSettings(name[1] == '2' || name[1] == '4' || name[1] == '5');
  }
  makeSphere("ball", {0, 0, 40}, 0.5f, "Default");
  t.step();
  // The contacts do begin in this step, but nobody records them. Recorders added now would hear
  // nothing more, since a lasting contact is told once.
  EXPECT_EQ(g_contacts, std::vector<std::string>{}) << "no recorder yet";
  for (const char* name : {"t1", "t2", "t3", "t4", "t5", "ball"})
    GameObject::Find(name)->AddComponent<ContactRecorder>();
  // The ball has to be seen apart from the boxes in a step of its own; going away and back between
  // two steps would leave the old contacts standing.
  GameObject::Find("ball")->transform().setPosition({0, 0, 50});
  t.step();
  GameObject::Find("ball")->transform().setPosition({0, 0, 40});
  auto* late = GameObject::Find("t5")->GetComponent<BoxCollider>();
  late->isTrigger = true;
  late->settingsChanged();
  t.step();
  EXPECT_EQ(g_contacts,
            (std::vector<std::string>{"t1<-ball", "ball<-t1", "t2<-ball", "ball<-t2", "t3<-ball",
                                      "ball<-t3", "t4<-ball", "ball<-t4", "t5<-ball", "ball<-t5"}));
}

#ifndef NDEBUG
TEST(Physics, AnUnannouncedChangeOfFixedSettingsIsReportedInCheckedBuilds) {
  TestEngine t;
  LogCapture log;
  GameObject* brick = makeBox("brick", {0, 0, 10}, {2, 2, 2});
  brick->GetComponent<BoxCollider>()->setFixedSettings(true);
  t.advance(0.1);
  // Changed without settingsChanged on purpose. The front face moves from z = 9 to 10 - 3 = 7.
  brick->GetComponent<BoxCollider>()->size.z = 6;
  t.advance(0.1);
  EXPECT_EQ(log.count("[physics] collider on \"brick\" has fixed settings"), 1);
  // 7 - 0.5 = 6.5: after the report the new size is in use. The old one would give 8.5.
  EXPECT_NEAR(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1})->distance, 6.5f, kTol);
}
#endif

TEST(Physics, MovedCollidersAreSeenAfterAStepOrASync) {
  TestEngine t;
  GameObject* row = GameObject::Create("itemlist");
  makeBox("brick", {0, 0, 10}, {2, 2, 2}, 0, "item", &row->transform());
  t.step();
  ASSERT_NEAR(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1})->distance, 8.5f, kTol);
  // The board advances: the parent moves 3 down.
  row->transform().setLocalPosition({0, 0, -3});
  t.step();
  EXPECT_NEAR(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1})->distance, 5.5f, kTol);
  row->transform().setLocalPosition({0, 0, -4});
  // Takes the place of a step: the move to -4 puts the front face at 5, so the cast gives 4.5.
  Physics::SyncTransforms();
  EXPECT_NEAR(Physics::SphereCast({0, 0, 0}, 0.5f, {0, 0, 1})->distance, 4.5f, kTol);
}

TEST(Physics, RayFromTheCameraThroughAScreenPointHitsTheTouchPlane) {
  TestEngine t;
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().setLocalPosition({0, 64, -24});
  cam->transform().setLocalEulerAngles({68, 0, 0});
  Camera* camera = cam->AddComponent<Camera>();
  // Centred at -0.5 and 1 high, so its top lies exactly at y = 0, the height checked below.
  GameObject* plane = makeBox("Plane", {0, -0.5f, 0}, {200, 1, 200}, 0, "Plane");
  makeBox("brick", {0, 0, 2}, {2, 2, 2}, 0, "item");
  const int planeMask = LayerMask::GetMask({"Plane"});
  const Vector2 points[] = {{540, 960}, {100, 300}, {1000, 1800}, {540, 0}};
  for (Vector2 screen : points) {
    const auto hit = Physics::Raycast(camera->ScreenPointToRay(screen), 1000, planeMask);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->gameObject(), plane);
    EXPECT_NEAR(hit->point.y, 0, kTol);
    expectNear(hit->normal, {0, 1, 0}, "plane normal");
    // The way back through the camera must give the screen point again, which ties the two
    // conversions to each other. The slack is in pixels.
    const Vector3 back = camera->WorldToScreenPoint(hit->point);
    EXPECT_NEAR(back.x, screen.x, 0.05f);
    EXPECT_NEAR(back.y, screen.y, 0.05f);
  }
  // The screen centre looks down the camera's axis: z = -24 + 64 / tan(68 degrees).
  const auto centre = Physics::Raycast(camera->ScreenPointToRay({540, 960}), 1000, planeMask);
  // 64 / tan(68 degrees) is about 25.86, so z is about 1.86. That is inside the brick's 1 to 3,
  // which is why the next cast, without the mask, meets the brick first.
  EXPECT_NEAR(centre->point.z, -24 + 64 / std::tan(68 * mathf::kDeg2Rad), 1e-3f);
  const auto any = Physics::Raycast(camera->ScreenPointToRay({540, 960}), 1000);
  EXPECT_EQ(any->gameObject()->name, "brick") << "the brick stands above the plane";
}

TEST(Physics, TriggerEnterFiresOncePerContactOnBothObjects) {
  TestEngine t;
  g_contacts.clear();
  GameObject* cell = makeBox("cell", {0, 0, 0}, {2, 2, 2});
  cell->AddComponent<ContactRecorder>();
  GameObject* ball = makeSphere("ball", {-3, 0, 0}, 0.5f, "Default");
  ball->GetComponent<SphereCollider>()->isTrigger = true;
  ball->AddComponent<ContactRecorder>();
  auto* mover = ball->AddComponent<FixedMover>();
  mover->step = {0.25f, 0, 0};
  t.advance(1.0);  // 50 fixed steps: in at x = -1.5, out at x = 1.5, then far away
  EXPECT_EQ(g_contacts, (std::vector<std::string>{"ball<-cell", "cell<-ball"}));
  // Coming back makes a second contact.
  mover->step = {-0.25f, 0, 0};
  // 50 steps back bring the ball from x = 9.5 to -3 again, through the cell once more: two lines
  // for each crossing, four in all.
  t.advance(1.0);
  EXPECT_EQ(g_contacts.size(), 4u);

  // Disabling ends the contact; enabling while still overlapping starts a new one.
  g_contacts.clear();
  mover->step = {0, 0, 0};
  ball->transform().setPosition({0, 0, 0});
  t.advance(0.1);
  EXPECT_EQ(g_contacts.size(), 2u);
  ball->GetComponent<SphereCollider>()->setEnabled(false);
  // A step must see the collider disabled, or the contact would go on and the enabling below would
  // start nothing.
  t.advance(0.1);
  ball->GetComponent<SphereCollider>()->setEnabled(true);
  t.advance(0.1);
  EXPECT_EQ(g_contacts.size(), 4u);
  cell->SetActive(false);
  t.advance(0.1);
  cell->SetActive(true);
  // Only the recorder is off, the cell's collider still works. The contact is made anew and the
  // ball alone is told: 4 + 1 = 5.
  cell->GetComponent<ContactRecorder>()->setEnabled(false);
  t.advance(0.1);
  EXPECT_EQ(g_contacts.size(), 5u) << "disabled components are not told";
  EXPECT_EQ(g_contacts.back(), "ball<-cell");
}

TEST(Physics, IgnoredLayerPairsMakeNoContactsButStillMeetOtherLayers) {
  TestEngine t;
  g_contacts.clear();
  const int balls = LayerMask::NameToLayer("buttle");
  // Remembered and put back at the end, as the setting is not tied to this test's engine.
  const bool wasIgnored = Physics::GetIgnoreLayerCollision(balls, balls);
  Physics::IgnoreLayerCollision(balls, balls);
  GameObject* a = makeSphere("a", {0, 0, 0}, 1, "buttle");
  GameObject* b = makeSphere("b", {1, 0, 0}, 1, "buttle");
  for (GameObject* ball : {a, b}) {
    ball->GetComponent<SphereCollider>()->isTrigger = true;
    ball->AddComponent<ContactRecorder>();
  }
  // Reaches a but not b: its nearest corner edge is at (0, 0, 0.5), 0.5 from a's centre and about
  // 1.12 from b's, and both have radius 1.
  makeBox("cell", {-1, 0, 1.5f}, {2, 2, 2});
  t.advance(0.1);
  EXPECT_EQ(g_contacts, (std::vector<std::string>{"a<-cell"}));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(balls, LayerMask::NameToLayer("item")));

  // Meeting again, the pair makes its contact on the next step.
  g_contacts.clear();
  // The two balls have overlapped all along; lifting the rule is enough to begin their contact,
  // without a move.
  Physics::IgnoreLayerCollision(balls, balls, false);
  t.advance(0.1);
  EXPECT_EQ(g_contacts, (std::vector<std::string>{"a<-b", "b<-a"}));
  Physics::IgnoreLayerCollision(balls, balls, wasIgnored);
}

TEST(Physics, TriggerPairsAndSameObjectCollidersAndRemovalInHandlers) {
  TestEngine t;
  g_contacts.clear();
  GameObject* a = makeSphere("a", {0, 0, 0}, 1);
  a->GetComponent<SphereCollider>()->isTrigger = true;
  a->AddComponent<ContactRecorder>();
  // A second collider on the same object never touches the first.
  a->AddComponent<BoxCollider>();
  GameObject* b = makeSphere("b", {1, 0, 0}, 1);
  b->GetComponent<SphereCollider>()->isTrigger = true;
  b->AddComponent<ContactRecorder>();
  // Between a trigger and a plain collider, the trigger's object is told first: in the pair of a's
  // box and b's sphere that is b, so the second pair of lines is the other way round.
  t.advance(0.1);
  // a's box and sphere both touch b's trigger: two contacts, each told to both objects.
  EXPECT_EQ(g_contacts, (std::vector<std::string>{"a<-b", "b<-a", "b<-a", "a<-b"}));

  // A handler destroying the other object at once: the other side is not told, nothing breaks.
  g_contacts.clear();
  GameObject* c = makeSphere("c", {-1, 0, 0}, 1);
  c->AddComponent<ContactRecorder>();
  // c touches a's trigger. a hears of it first and destroys c within the call, so c's own recorder
  // must not be reached any more.
  a->GetComponent<ContactRecorder>()->destroyOther = true;
  t.advance(0.1);
  EXPECT_EQ(g_contacts, (std::vector<std::string>{"a<-c"}));
  EXPECT_EQ(GameObject::Find("c"), nullptr);
  t.advance(0.1);
  EXPECT_EQ(g_contacts.size(), 1u);
}

// Every component that overrides OnTriggerEnter is told, in the order they were added, while
// the other collider is still there.
TEST(Physics, EachReceiverOfAnObjectIsToldWhileTheOtherColliderLasts) {
  for (const bool firstDestroys : {false, true}) {
    TestEngine t;
    g_contacts.clear();
    GameObject* a = makeSphere("a", {0, 0, 0}, 1);
    a->GetComponent<SphereCollider>()->isTrigger = true;
    a->AddComponent<ContactRecorder>()->destroyOther = firstDestroys;
    // Its step stays zero, so a does not move. It sits between the two recorders as a component
    // without OnTriggerEnter, which must not end the telling.
    a->AddComponent<FixedMover>();
    a->AddComponent<ContactRecorder>();
    makeSphere("c", {1, 0, 0}, 1)->AddComponent<ContactRecorder>();
    t.advance(0.05);
    const std::vector<std::string> told = firstDestroys
                                              ? std::vector<std::string>{"a<-c"}
                                              : std::vector<std::string>{"a<-c", "a<-c", "c<-a"};
    // If the first recorder destroys c, the second one on a is not told either: one line instead
    // of three.
    EXPECT_EQ(g_contacts, told) << (firstDestroys ? "the first destroys the other" : "none does");
  }
}

// Balls entering one trigger in the same step are told in the order they entered the world,
// whatever order earlier moves left them in the grid's buckets.
TEST(Physics, ContactsBegunInOneStepAreToldInTheOrderTheirCollidersEnteredTheWorld) {
  TestEngine t;
  g_contacts.clear();
  const int balls = LayerMask::NameToLayer("buttle");
  const bool wasIgnored = Physics::GetIgnoreLayerCollision(balls, balls);
  Physics::IgnoreLayerCollision(balls, balls);
  GameObject* pickup = makeBox("pickup", {0, 0, 0}, {1, 1, 1}, 0, "Default");
  pickup->GetComponent<BoxCollider>()->isTrigger = true;
  std::vector<GameObject*> ball;
  for (const char* name : {"a", "b", "c"}) {
    // Created in the order a, b, c and parked far off, so this order is settled before a ball
    // comes near the pickup.
    ball.push_back(makeSphere(name, {20, 0, 20}, 0.4f, "buttle"));
    ball.back()->GetComponent<SphereCollider>()->isTrigger = true;
    ball.back()->AddComponent<ContactRecorder>();
  }
  // c, then b come near first (without touching), so the grid holds them ahead of a.
  for (GameObject* near : {ball[2], ball[1]}) {
    // The pickup's corner is at -0.5, which leaves a gap of 0.7 on two axes, about 0.99 in all:
    // more than the radius of 0.4, so no contact begins yet.
    near->transform().setPosition({-1.2f, 0, -1.2f});
    t.advance(0.05);
  }
  for (GameObject* b : ball) b->transform().setPosition({0, 0, 0});
  t.advance(0.05);
  EXPECT_EQ(g_contacts, (std::vector<std::string>{"a<-pickup", "b<-pickup", "c<-pickup"}));
  Physics::IgnoreLayerCollision(balls, balls, wasIgnored);
}

// A moving collider stays out of the grid and finds its contacts itself: the same contacts, in
// the same order, as when the grid holds it; casts pass through it.
TEST(Physics, MovingCollidersMakeTheSameContactsAndCastsPassThem) {
  struct Seen {
    std::vector<std::string> contacts;
    std::string cast;
  };
  // Plays one scene with the balls as moving or as ordinary colliders. The contacts are copied
  // into the result because the second run clears g_contacts.
  const auto play = [](bool moving) {
    TestEngine t;
    g_contacts.clear();
    const int balls = LayerMask::NameToLayer("buttle");
    const bool wasIgnored = Physics::GetIgnoreLayerCollision(balls, balls);
    Physics::IgnoreLayerCollision(balls, balls);
    GameObject* pickup = makeBox("pickup", {0, 0, 0}, {1, 1, 1}, 0, "Default");
    pickup->GetComponent<BoxCollider>()->isTrigger = true;
    makeBox("cell", {3, 0, 0}, {1, 1, 1})->AddComponent<ContactRecorder>();
    // a flies through both as a trigger, b as a plain collider (only the pickup's trigger
    // sees it), c is older than the pickup it meets.
    std::vector<GameObject*> ball;
    for (const char* name : {"a", "b", "c"}) {
      ball.push_back(makeSphere(name, {-3, 0, 0}, 0.4f, "buttle"));
      auto* collider = ball.back()->GetComponent<SphereCollider>();
      collider->setMoving(moving);
      // a and c are triggers, b is not.
      collider->isTrigger = ball.size() != 2;
      ball.back()->AddComponent<ContactRecorder>();
      ball.back()->AddComponent<FixedMover>()->step = {0.25f, 0, 0};
    }
    // c gets a lane of its own at z = 6, where it meets a trigger created after it. There c is
    // expected to be told first.
    ball[2]->transform().setPosition({-3, 0, 6});
    GameObject* late = makeBox("late", {0, 0, 6}, {1, 1, 1}, 0, "Default");
    late->GetComponent<BoxCollider>()->isTrigger = true;
    late->AddComponent<ContactRecorder>();
    t.advance(0.2);
    Seen seen;
    // After 0.2 seconds the balls are near x = -0.5. The cast comes from x = 2 and passes the
    // pickup and a as triggers, so b is the one thing in its way, if it can be hit at all.
    const auto cast = Physics::SphereCast({2, 0, 0}, 0.1f, {-1, 0, 0}, 10,
                                          LayerMask::GetMask({"buttle", "Default"}));
    seen.cast = cast ? cast->gameObject()->name : "nothing";
    t.advance(1.0);
    seen.contacts = g_contacts;
    Physics::IgnoreLayerCollision(balls, balls, wasIgnored);
    return seen;
  };
  const Seen moving = play(true), placed = play(false);
  EXPECT_EQ(moving.contacts, placed.contacts);
  // The written list guards against both runs being wrong in the same way. The balls meet the
  // pickup and "late" in the same step, at x = -0.75; the cell follows at 2.25.
  EXPECT_EQ(moving.contacts, (std::vector<std::string>{"a<-pickup", "b<-pickup", "c<-late",
                                                       "late<-c", "a<-cell", "cell<-a"}))
      << "two plain colliders (b, cell) make no contact";
  EXPECT_EQ(moving.cast, "nothing");
  EXPECT_EQ(placed.cast, "b");
}

TEST(Physics, AMoverPlacedByHandHasTheShapeItsTransformWouldGiveIt) {
  TestEngine t;
  g_contacts.clear();
  GameObject* list = GameObject::Create("list");
  GameObject* ball = GameObject::Create("ball", &list->transform());
  ball->layer = LayerMask::NameToLayer("buttle");
  ball->transform().setLocalEulerAngles({0, 37, 0});
  auto* collider = ball->AddComponent<SphereCollider>();
  collider->radius = 0.4f;
  collider->isTrigger = true;
  collider->setMoving(true);
  // placeMover changes only the place and takes the turn and size from the last refresh, so there
  // has to be one first.
  Physics::SyncTransforms();
  const auto bits = [](const WorldShape& s) {
    const float v[] = {s.center.x,     s.center.y,     s.center.z,     s.radius,
                       s.bounds.min.x, s.bounds.min.y, s.bounds.min.z, s.bounds.max.x,
                       s.bounds.max.y, s.bounds.max.z};
    // Compares bytes, not values, because 0.0 == -0.0 holds although their bits differ.
    return std::vector<unsigned char>(reinterpret_cast<const unsigned char*>(v),
                                      reinterpret_cast<const unsigned char*>(v) + sizeof v);
  };
  // The smallest float above zero, which is lost if a sum on one of the two ways rounds
  // differently.
  const float tiny = std::numeric_limits<float>::denorm_min();
  for (Vector3 at :
       {Vector3(1.5f, 0.5f, -2.25f), Vector3(-0.0f, 0.5f, 0.0f), Vector3(0.0f, -0.0f, -0.0f),
        Vector3(tiny, 0.5f, -tiny), Vector3(1e6f, 0.5f, -3.4e7f)}) {
    ASSERT_TRUE(collider->placeMover(at));
    const auto placed = bits(collider->worldShape());
    // Moves the transform away and refreshes, so that the second shape is really computed from the
    // transform and is not the one placeMover left behind.
    ball->transform().setPosition({9, 9, 9});
    Physics::SyncTransforms();
    ball->transform().setPosition(at);
    Physics::SyncTransforms();
    EXPECT_EQ(placed, bits(collider->worldShape())) << at.x << " " << at.y << " " << at.z;
  }

  // A pickup finds the placed ball though its transform never went there.
  GameObject* pickup = makeBox("pickup", {5, 0, 5}, {1, 1, 1}, 0, "Default");
  pickup->GetComponent<BoxCollider>()->isTrigger = true;
  pickup->AddComponent<ContactRecorder>();
  t.advance(0.02);
  // The transform is still at the last place of the loop, far outside. The contact below can only
  // come from the place given here.
  ASSERT_TRUE(collider->placeMover({5, 0, 5}));
  t.advance(0.02);
  EXPECT_EQ(g_contacts, std::vector<std::string>{"pickup<-ball"});

  ball->transform().setLocalEulerAngles({0, 90, 0});
  EXPECT_FALSE(collider->placeMover({0, 0, 0})) << "its turn waits for a refresh";
  Physics::SyncTransforms();
  collider->radius = 0.5f;
  EXPECT_FALSE(collider->placeMover({0, 0, 0})) << "its size changed";
  Physics::SyncTransforms();
  // The refresh above has taken in the new radius, and the next line succeeds, so NaN alone is the
  // reason for this refusal.
  EXPECT_FALSE(collider->placeMover({NAN, 0, 0}));
  EXPECT_TRUE(collider->placeMover({0, 0, 0}));
  list->transform().setLocalPosition({0, 0, 1});
  Physics::SyncTransforms();
  EXPECT_FALSE(collider->placeMover({0, 0, 0})) << "under a parent that is not the identity";
  collider->setMoving(false);
  // The parent is back at the identity, so the last refusal can only come from the collider no
  // longer being a moving one.
  list->transform().setLocalPosition({0, 0, 0});
  Physics::SyncTransforms();
  EXPECT_FALSE(collider->placeMover({0, 0, 0})) << "not a moving collider";
}
