/*
 * Drives a small object tree through a test engine and checks when component callbacks run, how
 * objects are found, copied and destroyed, and how transforms combine. Helper components append
 * labelled entries to one shared list; a test clears it, changes the scene, steps the engine and
 * compares the list, so both the set and the order of calls count. Other helpers change the scene
 * from inside a callback while a pass is running. The transform tests set local values, then read
 * or write world ones, including positions supplied by an outside keeper.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/TestEngine.h"

namespace {
// Outlives each test, so a test that compares it has to clear it first or it sees calls left by
// earlier ones.
std::vector<std::string> g_calls;

class Recorder : public Behaviour<Recorder> {
 public:
  // Entries carry the label held at the moment of the call: on an active object AddComponent runs
  // Awake and OnEnable before the caller can set it, so those two are recorded under "r".
  std::string label = "r";
  Ref<GameObject> target;
  void Awake() override { g_calls.push_back(label + ".Awake"); }
  void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
  void Start() override { g_calls.push_back(label + ".Start"); }
  void Update() override { g_calls.push_back(label + ".Update"); }
  void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_calls.push_back(label + ".OnDestroy"); }
  // Lets a clone's target follow into the clone when it points inside the copied tree; a target
  // outside it stays as it was.
  void remapReferences(const CloneMap& map) override { map.remap(target); }
};

class Spawner : public Behaviour<Spawner> {
 public:
  void Update() override {
    if (!spawned) {
      spawned = true;
      gameObject()->AddComponent<Recorder>()->label = "late";
    }
  }
  bool spawned = false;
};

// Destroys its victim at once when it starts.
class Killer : public Behaviour<Killer> {
 public:
  GameObject* victim = nullptr;
  void Start() override { GameObject::DestroyImmediate(victim); }
};

// Destroys its victim at once when it is switched off.
class OffKiller : public Behaviour<OffKiller> {
 public:
  GameObject* victim = nullptr;
  void OnDisable() override {
    // The pointer is emptied before the destroy, so being switched off again, even from within
    // that call, doesn't destroy the same object twice.
    if (victim) GameObject::DestroyImmediate(std::exchange(victim, nullptr));
  }
};

// Picks the calls of one kind and returns their labels in call order: with ".OnDisable",
// "a.OnDisable" gives "a". The suffix must include the dot, or it stays on the label; a call with
// nothing before the suffix is dropped.
std::vector<std::string> callsEndingWith(const std::string& suffix) {
  std::vector<std::string> out;
  for (const std::string& call : g_calls)
    if (call.size() > suffix.size() && call.ends_with(suffix))
      out.push_back(call.substr(0, call.size() - suffix.size()));
  return out;
}
}  // namespace

TEST(Scene, LifecycleRunsAwakeEnableStartUpdateInOrder) {
  TestEngine t;
  g_calls.clear();
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  t.step();
  go->SetActive(false);
  GameObject::Destroy(go);
  t.step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update",
                                               "r.OnDisable", "r.OnDestroy"}));
}

TEST(Scene, InactiveObjectAwakesOnFirstActivation) {
  TestEngine t;
  g_calls.clear();
  GameObject* go = GameObject::Create("a");
  // Off before the component arrives, so AddComponent has to hold Awake back until the object is
  // first switched on.
  go->SetActive(false);
  go->AddComponent<Recorder>();
  t.step();
  EXPECT_TRUE(g_calls.empty());
  go->SetActive(true);
  t.step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST(Scene, ComponentAddedDuringUpdateIsFirstSteppedNextFrame) {
  TestEngine t;
  g_calls.clear();
  GameObject::Create("a")->AddComponent<Spawner>();
  t.step();
  // Awake ran inside AddComponent, before the label was set.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  t.step();
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"r.Awake", "r.OnEnable", "late.Start", "late.Update"}));
}

namespace {
// Turns one later object on and another off from its own Update.
class Switcher : public Behaviour<Switcher> {
 public:
  GameObject* on = nullptr;
  GameObject* off = nullptr;
  void Update() override {
    // Only on is tested, so off has to be set along with it; both are emptied after use, so the
    // switch happens once.
    if (!on) return;
    on->SetActive(true);
    off->SetActive(false);
    on = off = nullptr;
  }
};
}  // namespace

TEST(Scene, ObjectsTurnedOnOrOffByAnUpdateAreSeenLaterInTheSamePass) {
  TestEngine t;
  g_calls.clear();
  auto* switcher = GameObject::Create("switch")->AddComponent<Switcher>();
  GameObject* sleeper = GameObject::Create("b");
  sleeper->AddComponent<Recorder>()->label = "b";
  GameObject* runner = GameObject::Create("c");
  runner->AddComponent<Recorder>()->label = "c";
  t.step();
  sleeper->SetActive(false);
  t.step();
  t.step();
  g_calls.clear();
  // The switcher was created first, so its Update comes before both others: b is on by its turn
  // and updates in this frame, c is off by its turn and doesn't. b has no second Start, having
  // started in the first step.
  switcher->on = sleeper;
  switcher->off = runner;
  t.step();
  t.step();
  EXPECT_EQ(g_calls,
            (std::vector<std::string>{"b.OnEnable", "c.OnDisable", "b.Update", "b.Update"}));
}

namespace {
// Records its Update and LateUpdate, and sleeps in Update when told to.
class Napper : public Behaviour<Napper> {
 public:
  std::string label = "n";
  bool napAfterUpdate = false;
  void Update() override {
    g_calls.push_back(label + ".Update");
    if (napAfterUpdate) sleepHooks(kUpdate);
  }
  void LateUpdate() override { g_calls.push_back(label + ".Late"); }
};

class Waker : public Behaviour<Waker> {
 public:
  Napper* target = nullptr;
  void Update() override {
    if (target) target->wakeHooks(kUpdate);
    target = nullptr;
  }
};
}  // namespace

TEST(Scene, ASleepingHookIsPassedOverUntilWokenOrTurnedOnAgain) {
  TestEngine t;
  auto* before = GameObject::Create("before")->AddComponent<Waker>();
  auto* napper = GameObject::Create("napper")->AddComponent<Napper>();
  napper->napAfterUpdate = true;
  auto* after = GameObject::Create("after")->AddComponent<Waker>();
  g_calls.clear();
  t.step();
  t.step();
  // Asleep in Update only: its LateUpdate goes on.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"n.Update", "n.Late", "n.Late"}));
  EXPECT_TRUE(napper->hooksAsleep(Component::kUpdate));

  // Woken by a component the pass has yet to visit it after: seen in the same frame. Woken
  // after the pass went by it: seen in the next.
  g_calls.clear();
  before->target = napper;
  t.step();
  after->target = napper;
  t.step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"n.Update", "n.Late", "n.Late"}));
  g_calls.clear();
  t.step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"n.Update", "n.Late"}));

  // Turning on again wakes every hook; a copy starts awake.
  napper->napAfterUpdate = false;
  napper->sleepHooks(Component::kUpdate | Component::kLateUpdate);
  GameObject* copy = GameObject::Instantiate(*napper->gameObject());
  copy->GetComponent<Napper>()->label = "copy";
  g_calls.clear();
  t.step();
  // In the step above the copy ran alone. Off and on wakes both hooks of the original, which goes
  // back to its place ahead of the copy rather than to the end.
  napper->gameObject()->SetActive(false);
  napper->gameObject()->SetActive(true);
  t.step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"copy.Update", "copy.Late", "n.Update",
                                               "copy.Update", "n.Late", "copy.Late"}));
}

TEST(Scene, ComponentsLeavingAnywhereKeepTheOthersInOrderFrameAfterFrame) {
  TestEngine t;
  g_calls.clear();
  std::vector<GameObject*> objects;
  auto add = [&](const std::string& label) {
    objects.push_back(GameObject::Create(label));
    objects.back()->AddComponent<Recorder>()->label = label;
  };
  // Starts in the same batch as its victim and before it: the victim never starts.
  Killer* killer = nullptr;
  for (int i = 0; i < 8; ++i) {
    if (i == 5) killer = GameObject::Create("killer")->AddComponent<Killer>();
    add(std::to_string(i));
  }
  // Object 5 is destroyed during the start pass, so objects[5] dangles from the first step on; the
  // frames below must not name it.
  killer->victim = objects[5];
  t.step();
  EXPECT_EQ(callsEndingWith(".Start"),
            (std::vector<std::string>{"0", "1", "2", "3", "4", "6", "7"}));
  EXPECT_EQ(callsEndingWith(".OnDestroy"), (std::vector<std::string>{"5"}));

  // One round: the indices to destroy, whether label 8 is added, and the labels that should update
  // afterwards. Rounds build on each other, so each expectation is the previous list less the
  // leavers plus the joiner.
  struct Frame {
    std::vector<int> leaving;
    bool oneJoins;
    std::vector<std::string> updated;
  };
  const Frame frames[] = {
      {{6, 1}, false, {"0", "2", "3", "4", "7"}},
      // After the lists closed up: the last and the first leave, one joins.
      {{7, 0}, true, {"2", "3", "4", "8"}},
      {{8, 3}, false, {"2", "4"}},
  };
  for (const Frame& frame : frames) {
    for (int i : frame.leaving) GameObject::Destroy(objects[static_cast<size_t>(i)]);
    if (frame.oneJoins) add("8");
    // This step carries out the deferred destroys and starts the newcomer; its calls are thrown
    // away so that the next step shows a settled frame.
    t.step();
    g_calls.clear();
    t.step();
    EXPECT_EQ(callsEndingWith(".Update"), frame.updated);
  }
}

TEST(Scene, FindByPathAndSiblingOrder) {
  TestEngine t;
  GameObject* root = GameObject::Create("round");
  GameObject* stage = GameObject::Create("stage_1", &root->transform());
  GameObject* list = GameObject::Create("itemlist", &stage->transform());
  GameObject::Create("other", &stage->transform());
  EXPECT_EQ(root->transform().Find("stage_1/itemlist"), &list->transform());
  EXPECT_EQ(root->transform().Find("stage_1/missing"), nullptr);
  list->transform().SetAsLastSibling();
  EXPECT_EQ(stage->transform().GetChild(1), &list->transform());
  EXPECT_EQ(list->transform().GetSiblingIndex(), 1);
  EXPECT_EQ(GameObject::Find("itemlist"), list);
}

TEST(Scene, InstantiateCopiesTreeAndRemapsInnerReferences) {
  TestEngine t;
  g_calls.clear();
  GameObject* tpl = GameObject::Create("tpl");
  // An inactive template keeps its copies inactive too, so neither side gets an Awake and the call
  // list stays empty to the end.
  tpl->SetActive(false);
  GameObject* child = GameObject::Create("obj", &tpl->transform());
  child->transform().setLocalPosition({1, 2, 3});
  auto* rec = tpl->AddComponent<Recorder>();
  rec->label = "copy";
  rec->target = child;
  GameObject* outside = GameObject::Create("outside");
  GameObject* copy = GameObject::Instantiate(*tpl);
  EXPECT_FALSE(copy->activeSelf());
  auto* copied = copy->GetComponent<Recorder>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->target.get(), copy->transform().Find("obj")->gameObject());
  EXPECT_EQ(copy->transform().Find("obj")->localPosition(), Vector3(1, 2, 3));
  rec->target = outside;
  auto* second = GameObject::Instantiate(*tpl)->GetComponent<Recorder>();
  EXPECT_EQ(second->target.get(), outside);
  EXPECT_TRUE(g_calls.empty());
}

TEST(Scene, DestroyIsDeferredAndRefsExpire) {
  TestEngine t;
  GameObject* go = GameObject::Create("gone");
  GameObject* kid = GameObject::Create("kid", &go->transform());
  Ref<GameObject> ref(kid);
  GameObject::Destroy(go);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(go->isPendingDestroy());
  t.step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(GameObject::Find("gone"), nullptr);
}

TEST(Transform, YawNinetyFacesPlusXAndChildrenFollowParent) {
  TestEngine t;
  GameObject* parent = GameObject::Create("p");
  parent->transform().setLocalEulerAngles({0, 90, 0});
  parent->transform().setLocalPosition({10, 0, 0});
  EXPECT_NEAR(parent->transform().forward().x, 1, 1e-5);
  EXPECT_NEAR(parent->transform().forward().z, 0, 1e-5);
  GameObject* child = GameObject::Create("c", &parent->transform());
  // Yaw 90 turns the child's +Z offset of 2 into +X, so its world x is 10 + 2 = 12 and z is 0.
  child->transform().setLocalPosition({0, 0, 2});
  const Vector3 world = child->transform().position();
  EXPECT_NEAR(world.x, 12, 1e-4);
  EXPECT_NEAR(world.z, 0, 1e-4);
  // Unparenting keeps the world pose: the parent's offset and turn move into the local values,
  // hence x 12 and yaw 90.
  child->transform().SetParent(nullptr);
  EXPECT_NEAR(child->transform().localPosition().x, 12, 1e-4);
  EXPECT_NEAR(child->transform().eulerAngles().y, 90, 1e-3);
}

namespace {

// Keeps a transform's position where a test puts it.
struct TestKeeper : PositionKeeper {
  Vector3 at{0, 0, 0};
  Vector3 keptPosition() const override { return at; }
};

}  // namespace

TEST(Transform, AKeptPositionIsFetchedByEveryReadUntilSomeoneElseWritesOne) {
  // Declared before the engine so that it is destroyed after it: the transform gets just its
  // address and may still hold it when the engine goes.
  TestKeeper keeper;
  TestEngine t;
  GameObject* list = GameObject::Create("list");
  GameObject* other = GameObject::Create("other");
  other->transform().setLocalPosition({10, 0, 0});
  GameObject* ball = GameObject::Create("ball", &list->transform());
  GameObject* body = GameObject::Create("body", &ball->transform());
  body->transform().setLocalPosition({0, 1, 0});
  Transform& kept = ball->transform();
  EXPECT_TRUE(list->transform().worldIsIdentity());
  EXPECT_FALSE(other->transform().worldIsIdentity());

  kept.keepPositionIn(&keeper);
  const auto keepAt = [&](Vector3 at) {
    keeper.at = at;
    // The keeper is a plain value holder and notifies nobody, so each change has to be announced
    // to the transform here.
    kept.keptPositionChanged();
  };
  // The child's world cache was fresh before each kept move: it follows anyway.
  for (Vector3 at : {Vector3(2, 0, 3), Vector3(5, 0, -4)}) {
    keepAt(at);
    EXPECT_EQ(body->transform().position(), at + Vector3(0, 1, 0));
    EXPECT_EQ(kept.position(), at);
    EXPECT_EQ(kept.localPosition(), at);
  }
  kept.setPosition({1, 1, 1});
  EXPECT_EQ(kept.positionKeeper(), nullptr) << "a write by anyone else ends the keeping";
  keepAt({9, 9, 9});
  EXPECT_EQ(kept.position(), Vector3(1, 1, 1));

  // Changing parents keeps the local position it had under the old one.
  kept.keepPositionIn(&keeper);
  keepAt({4, 0, 4});
  // Keeping the local (4, 0, 4) under a parent at x = 10 gives 14. The transform still has its
  // keeper afterwards.
  kept.SetParent(&other->transform(), false);
  EXPECT_EQ(kept.position(), Vector3(14, 0, 4));
  // A kept position is a world one: under the parent at x = 10 the read gives 7, not 17.
  keepAt({7, 0, 7});
  kept.keepPositionIn(nullptr);
  EXPECT_EQ(kept.position(), Vector3(7, 0, 7)) << "the last kept position is fetched on leaving";
  EXPECT_EQ(kept.positionKeeper(), nullptr);
}

TEST(Transform, AWorldWriteBelowAParentFollowsEveryMoveAboveIt) {
  TestKeeper keeper;
  TestEngine t;
  GameObject* top = GameObject::Create("top");
  GameObject* mid = GameObject::Create("mid", &top->transform());
  GameObject* leaf = GameObject::Create("leaf", &mid->transform());
  Transform& placed = leaf->transform();
  const auto expectPlacedAt = [&](Vector3 world, const char* after) {
    // The write goes from world to local through the parent's inverse and the read comes back
    // through the parent itself; if one of them were out of date, the two points would differ.
    placed.setPosition(world);
    const Vector3 read = placed.position();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(read[axis], world[axis], 1e-4) << after;
  };
  // Each write reads the parent's inverse: it must be the one of the parent's place now.
  expectPlacedAt({1, 2, 3}, "under identity parents");
  // With a stale identity inverse the local position would stay (1, 2, 3) and read back as x = 6;
  // the right one is (-4, 2, 3).
  mid->transform().setLocalPosition({5, 0, 0});
  expectPlacedAt({1, 2, 3}, "the parent moved");
  top->transform().setLocalEulerAngles({0, 90, 0});
  expectPlacedAt({-4, 1, 2}, "the grandparent turned");
  // Same world point as before, yet the local one has to change from (-7, 1, -4) to (-6, 0.5, -2).
  top->transform().setLocalScale({2, 2, 2});
  expectPlacedAt({-4, 1, 2}, "the grandparent grew");
  mid->transform().keepPositionIn(&keeper);
  keeper.at = {3, 3, 3};
  mid->transform().keptPositionChanged();
  expectPlacedAt({0, 0, 7}, "the parent's kept position moved");
}

TEST(Transform, EulerRoundTripThroughQuaternion) {
  for (Vector3 e :
       {Vector3(68, 0, 0), Vector3(30, 120, 45), Vector3(0, 270, 0), Vector3(10, 350, 200)}) {
    const Vector3 back = Transform::quatToEuler(Transform::eulerToQuat(e));
    // Angles aren't compared directly, since 270 and -90 are the same turn; the rotations are. A
    // quaternion and its negative mean the same rotation, so the dot product counts by its size.
    const glm::quat a = Transform::eulerToQuat(e), b = Transform::eulerToQuat(back);
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5) << e.x << "," << e.y << "," << e.z;
  }
}

TEST(Scene, ReparentingUnderAnInactiveParentDisablesTheSubtree) {
  TestEngine t;
  g_calls.clear();
  GameObject* hidden = GameObject::Create("hidden");
  hidden->SetActive(false);
  GameObject* mover = GameObject::Create("mover");
  GameObject* kid = GameObject::Create("kid", &mover->transform());
  kid->AddComponent<Recorder>();
  // The kid's own switch is untouched; what changes is whether its ancestors are all on. That
  // costs it OnDisable here, and the same Awake serves the later OnEnable. No step runs, so no
  // Start is recorded.
  mover->transform().SetParent(&hidden->transform());
  EXPECT_FALSE(kid->activeInHierarchy());
  hidden->SetActive(true);
  EXPECT_TRUE(kid->activeInHierarchy());
  mover->SetActive(false);
  EXPECT_FALSE(kid->activeInHierarchy());
  EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnEnable",
                                               "r.OnDisable"}));
}

// Switching a subtree tells only the components whose object changed, in tree order, and a
// callback that destroys a later part of the subtree leaves nothing dangling.
TEST(Scene, SwitchingASubtreeTellsWhatChangedEvenWhenACallbackDestroysALaterPart) {
  TestEngine t;
  GameObject* root = GameObject::Create("root");
  const auto part = [&](const char* label, GameObject* parent) {
    GameObject* go = GameObject::Create(label, &parent->transform());
    go->AddComponent<Recorder>()->label = label;
    return go;
  };
  GameObject* a = part("a", root);
  GameObject* off = part("off", a);
  off->SetActive(false);
  GameObject* c = part("c", root);
  part("d", c);
  t.step();
  g_calls.clear();
  root->SetActive(false);
  EXPECT_EQ(callsEndingWith(".OnDisable"), (std::vector<std::string>{"a", "c", "d"}));
  off->SetActive(true);
  EXPECT_EQ(g_calls.size(), 3u) << "nothing below an inactive object is told";

  root->SetActive(true);
  // Added after a's Recorder, so a's own OnDisable is recorded first. Then c and d are disabled
  // and destroyed inside the callback, before the walk gets to "off", and that walk mustn't visit
  // them again.
  a->AddComponent<OffKiller>()->victim = c;
  g_calls.clear();
  root->SetActive(false);
  EXPECT_EQ(callsEndingWith(".OnDisable"), (std::vector<std::string>{"a", "c", "d", "off"}));
  EXPECT_EQ(callsEndingWith(".OnDestroy"), (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(root->transform().childCount(), 1);
}
