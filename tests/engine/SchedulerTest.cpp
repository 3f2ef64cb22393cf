/*
 * Runs scheduled work on a simulated engine and checks when it happens: coroutine waits, fixed
 * steps, named timers and file requests. The tests start with a TestEngine, hang a Host component
 * on a new object and move time on with t.advance. Host keeps its results in public fields or in
 * variables the test passes by pointer, so the checks read plain values afterwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/Storage.h"
#include "engine/time/Time.h"
#include "tests/support/TestEngine.h"

namespace {
class Host : public Behaviour<Host> {
 public:
  std::vector<float> times;
  int fixedSteps = 0;
  void FixedUpdate() override { ++fixedSteps; }
  Routine Volley(int count, float every) {
    for (int i = 0; i < count; ++i) {
      times.push_back(Time::time());
      co_await Wait(every);
    }
  }
  // The url is taken by value so the coroutine frame owns its copy across the wait. The two
  // pointers are written only after the request finishes, so their targets must live until then.
  Routine Fetch(std::string url, std::string* out, int* frameDone) {
    auto request = WebRequest::Get(url);
    co_await WaitFor(request);
    *out = request->ok() ? request->text() : "error: " + request->error();
    *frameDone = Time::frameCount();
  }
};
}  // namespace

TEST(Scheduler, RepeatedWaitsDoNotDrift) {
  TestEngine t;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  host->StartCoroutine(host->Volley(11, 0.08f));
  // The eleventh entry is due after ten waits, at 0.8 s. If waits were rounded up to whole 1/60 s
  // frames, 0.08 s would cost 5 frames and ten of them 0.833 s, outside the tolerance of about
  // 0.017 s.
  t.advance(1.0);
  ASSERT_EQ(host->times.size(), 11u);
  // Ball n leaves at the first frame at or after n * 0.08 s.
  EXPECT_NEAR(host->times[10] - host->times[0], 0.8, 1.0 / 60 + 1e-4);
}

TEST(Scheduler, FixedStepsFollowScaledTime) {
  TestEngine t;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  t.advance(1.0);
  // Fifty steps in one second means a step of 0.02 s; one step either way is allowed for rounding
  // at the edges.
  EXPECT_NEAR(host->fixedSteps, 50, 1);
  Time::setTimeScale(0);
  const int before = host->fixedSteps;
  t.advance(1.0);
  EXPECT_EQ(host->fixedSteps, before);
  Time::setTimeScale(1);
}

TEST(Scheduler, TimersFireCancelAndRepeat) {
  TestEngine t;
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  int once = 0, repeated = 0, cancelled = 0;
  host->Invoke("once", 0.5f, [&] { ++once; });
  host->InvokeRepeating("tick", 0.1f, 0.1f, [&] { ++repeated; });
  host->Invoke("never", 0.2f, [&] { ++cancelled; });
  host->CancelInvoke("never");
  EXPECT_TRUE(host->IsInvoking("once"));
  // The tenth tick is due at 1.0 s, so the extra 0.02 s keeps it clear of the boundary.
  t.advance(1.02);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(cancelled, 0);
  EXPECT_NEAR(repeated, 10, 1);
  EXPECT_FALSE(host->IsInvoking("once"));
}

TEST(Scheduler, RoutinesStopWhenObjectDeactivates) {
  TestEngine t;
  GameObject* go = GameObject::Create("h");
  auto* host = go->AddComponent<Host>();
  host->StartCoroutine(host->Volley(100, 0.1f));
  t.advance(0.25);
  go->SetActive(false);
  // Entries so far are from about 0, 0.1 and 0.2 s. Reactivating must not resume the routine, so
  // this count has to hold for another second.
  const size_t count = host->times.size();
  go->SetActive(true);
  t.advance(1.0);
  EXPECT_EQ(host->times.size(), count);
}

TEST(WebRequestTest, FileRequestCompletesOnALaterFrame) {
  TestEngine t;
  const std::string path = t.dataDir().file("hello.txt");
  ASSERT_TRUE(Storage::writeFileAtomic(path, "hi there").empty());
  auto* host = GameObject::Create("h")->AddComponent<Host>();
  std::string text, missing;
  int doneAt = -1, missingAt = -1;
  const int startFrame = Time::frameCount();
  host->StartCoroutine(host->Fetch("file://" + path, &text, &doneAt));
  host->StartCoroutine(host->Fetch(t.dataDir().file("nope.txt"), &missing, &missingAt));
  t.advance(0.1);
  EXPECT_EQ(text, "hi there");
  EXPECT_GT(doneAt, startFrame);
  EXPECT_NE(missing.find("error: cannot read"), std::string::npos);
}
