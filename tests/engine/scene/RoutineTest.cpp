/*
 * Drives coroutines hosted by a behaviour through simulated frames and checks on which frame, and
 * in which phase, they resume. A routine runs at once up to its first co_await, on frame 0 if no
 * frame has run, and later steps happen inside Engine::RunFrame. The expected numbers rest on a
 * frame of 1/30 s. The tests also cover how routines stop, fail, wait for tasks and outlive a
 * scene load.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Task.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class RoutineTest : public testsupport::EngineTest {
 protected:
  struct Host : Behaviour {};
  Host* host = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  // Frame count at which `flag` first became true, running at most `limit` frames.
  int RunUntil(const bool& flag, int limit = 200) {
    for (int i = 0; i < limit && !flag; ++i) Engine::RunFrame();
    return flag ? Time::frameCount() : -1;
  }
};

// The coroutine frame keeps a reference to done, so the caller's variable must outlive the
// routine.
Routine WaitThenSet(double seconds, bool& done) {
  co_await WaitForSeconds(seconds);
  done = true;
}

TEST_F(RoutineTest, WaitForSecondsResumesOnTheFrameTheTimeIsReached) {
  struct Case {
    double seconds;
    int startFrame;
    int expectedFrame;
  };
  // At 30 frames a second 0.3 s is 9 frames, so a start on frame 5 ends on 14. 0.31 s is 9.3
  // frames and resumes on the 10th, and a zero wait still costs one frame.
  for (Case c : {Case{0.3, 0, 9}, Case{0.3, 5, 14}, Case{0.0, 3, 4}, Case{0.31, 0, 10}, Case{1.0, 0, 30}}) {
    // The expected frames are absolute counts, so the engine is started anew for each case and the
    // host is created again in it.
    Engine::Init();
    host = GameObject::Create("host")->AddComponent<Host>();
    Engine::RunFrames(c.startFrame);
    bool done = false;
    // As a float 0.3 is slightly more than 0.3, yet the wait must still end on frame 9 and not
    // slip to 10.
    host->StartCoroutine(WaitThenSet(static_cast<float>(c.seconds), done));
    EXPECT_EQ(RunUntil(done), c.expectedFrame) << c.seconds << " s from frame " << c.startFrame;
  }
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsButNotRealtimeOnes) {
  bool scaled = false, realtime = false;
  host->StartCoroutine(WaitThenSet(0.1, scaled));
  // The flag is a parameter, not a capture: the closure is destroyed at the end of this statement,
  // while parameters live on in the coroutine frame.
  host->StartCoroutine([](bool& done) -> Routine {
    co_await WaitForSecondsRealtime(0.1);
    done = true;
  }(realtime));
  Time::SetTimeScale(0.0f);
  Engine::RunFrames(10);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(realtime);
  Time::SetTimeScale(1.0f);
  // Three frames of 1/30 s make up exactly the 0.1 s, so none of the ten paused frames may have
  // been counted or lost.
  Engine::RunFrames(3);
  EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, StepsRunInTheirPhasesAndNestedRoutinesReturnToTheCaller) {
  std::vector<std::string> log;
  auto inner = [](std::vector<std::string>& log) -> Routine {
    log.push_back("inner start " + std::to_string(Time::frameCount()));
    co_await NextFrame();
    log.push_back("inner end " + std::to_string(Time::frameCount()));
  };
  auto outer = [inner](std::vector<std::string>& log) -> Routine {
    log.push_back("outer " + std::to_string(Time::frameCount()));
    // The inner routine starts within the same frame, and when it ends on frame 1 the outer one
    // goes on in that frame, without waiting for another.
    co_await inner(log);
    log.push_back("after inner " + std::to_string(Time::frameCount()));
    co_await WaitUntil([] { return Time::frameCount() >= 4; });
    log.push_back("until " + std::to_string(Time::frameCount()));
    // The end of frame 4 is still ahead when the condition turns true, so the count stays at 4.
    // The fixed phase of that frame has already passed, so the next wait ends on frame 5.
    co_await WaitForEndOfFrame();
    log.push_back("end of frame " + std::to_string(Time::frameCount()));
    co_await WaitForFixedUpdate();
    log.push_back("fixed " + std::to_string(Time::frameCount()));
  };
  host->StartCoroutine(outer(log));
  Engine::RunFrames(6);
  EXPECT_EQ(log, (std::vector<std::string>{"outer 0", "inner start 0", "inner end 1", "after inner 1", "until 4",
                                           "end of frame 4", "fixed 5"}));
}

TEST_F(RoutineTest, StopCoroutineAndExceptionsEndOnlyThatRoutine) {
  int a = 0, b = 0;
  auto counter = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame();
    }
  };
  Coroutine ca = host->StartCoroutine(counter(a));
  host->StartCoroutine(counter(b));
  // This routine throws on the first frame. The two counters must keep running past it.
  host->StartCoroutine([]() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }());
  Engine::RunFrames(2);
  host->StopCoroutine(ca);
  Engine::RunFrames(2);
  // One step at the start and two frames make 3 before the stop; the other counter goes on for two
  // more frames and reaches 5.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
}

TEST_F(RoutineTest, RoutineStoppingItsOwnObjectEndsCleanly) {
  int steps = 0;
  host->StartCoroutine([](Host* h, int& steps) -> Routine {
    ++steps;
    co_await NextFrame();
    ++steps;
    // Deactivating the object ends its routines while this one is still executing. It must be able
    // to run on to its next co_await and then not be resumed, so the third increment is never
    // reached.
    h->gameObject().SetActive(false);
    co_await NextFrame();
    ++steps;
  }(host, steps));
  Engine::RunFrames(4);
  EXPECT_EQ(steps, 2);
}

TEST_F(RoutineTest, TasksResumeRoutinesAndTaskCoroutines) {
  TaskCompletionSource<int> source;
  int seen = 0;
  host->StartCoroutine([](Task<int> t, int& seen) -> Routine { seen = co_await t; }(source.task(), seen));
  auto doubled = [](Task<int> t) -> Task<int> { co_return 2 * co_await t; }(source.task());
  // Frames pass with the source still pending, to show that neither waiter resumes early.
  Engine::RunFrames(2);
  EXPECT_EQ(seen, 0);
  EXPECT_FALSE(doubled.IsCompleted());
  source.SetResult(21);
  EXPECT_EQ(doubled.Result(), 42);  // task coroutines resume at completion
  EXPECT_EQ(seen, 0);               // routines in the next routine phase
  Engine::RunFrame();
  EXPECT_EQ(seen, 21);

  TaskCompletionSource<void> failing;
  // The stored exception is rethrown at the co_await, so an ordinary try block inside the
  // coroutine can catch it.
  auto caught = [](Task<void> t) -> Task<bool> {
    try {
      co_await t;
    } catch (const std::exception&) {
      co_return true;
    }
    co_return false;
  }(failing.task());
  failing.SetException(std::make_exception_ptr(std::runtime_error("down")));
  EXPECT_TRUE(caught.Result());
}

TEST_F(RoutineTest, PersistentRoutineSurvivesTheSceneLoadItStarts) {
  SceneManager::RegisterScene(92, "x", [] {});
  // Without this the load would destroy the host, and the routine with it, before the flag is set.
  Object::DontDestroyOnLoad(host);
  bool done = false;
  host->StartCoroutine([](bool& done) -> Routine {
    SceneManager::LoadScene(92);
    co_await NextFrame();
    co_await NextFrame();
    done = true;
  }(done));
  Engine::RunFrames(3);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 92);
  EXPECT_TRUE(done);
}

TEST_F(RoutineTest, FixedStepsFollowTheOneTwoTwoPattern) {
  struct Counter : Behaviour {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  // A frame of 1/30 s holds 1.67 steps of 0.02 s. The whole steps due after three frames are 1, 3
  // and 5, which gives 1, 2, 2 before the pattern repeats.
  Time::SetFixedDeltaTime(0.02f);
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  std::vector<int> perFrame;
  for (int i = 0; i < 9; ++i) {
    int before = c->n;
    Engine::RunFrame();
    perFrame.push_back(c->n - before);
  }
  EXPECT_EQ(perFrame, (std::vector<int>{1, 2, 2, 1, 2, 2, 1, 2, 2}));
  // Still exact after a long run: 300 frames are 10 s, 500 steps.
  Engine::RunFrames(291);
  // A drifting time sum would show here as a count one step off.
  EXPECT_EQ(c->n, 500);
}

}  // namespace
